#include "app/current_thread_name.h"

#include <pthread.h>
#include <unistd.h>

namespace kavri::app {

std::string current_thread_name() {
    // The main thread carries the process's name; call it what it is.
    if (gettid() == getpid()) return "main";
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || name[0] == '\0') return "<unnamed>";
    return name;
}

}  // namespace kavri::app
