/*
 * Runs the host with the shipped steps; returning normally gives exit code 0.
 */
#include "app/run_host.h"

int main() {
    kavri::app::run_host(kavri::app::shipped_steps());
}
