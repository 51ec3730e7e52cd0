/*
 * Runs the shared hand-off contract against the GTK worker hand-off, with and without work, while
 * the test's own thread turns GLib's default main context.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "hand_off_contract.h"
#include "shell/gtk/worker_hand_off.h"

namespace kavri::shell::gtk {
namespace {

void pump_main_context() {
    // The iteration does not block, so a round with nothing to dispatch sleeps briefly instead of
    // spinning.
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(GtkHandOff, WorksOnAWorkerAndDeliversInTheMainContext) {
    for (const bool with_work : {true, false}) {
        SCOPED_TRACE(with_work ? "with work" : "without work");
        expect_hand_off_contract(hand_off_to_worker, pump_main_context, with_work);
    }
}

}  // namespace
}  // namespace kavri::shell::gtk
