/*
 * Runs the shared hand-off checks against WorkerHandOff. The test's own thread plays the loop's
 * thread by pumping GLib's default main context, one round at a time.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "hand_off_contract.h"
#include "shell/gtk/worker_hand_off.h"

namespace kavri::shell::gtk {
namespace {

// Never blocks in GLib: with nothing to dispatch it sleeps a millisecond, so the caller's loop
// neither spins nor overruns its own time limit.
void pump_main_context() {
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(GtkHandOff, WorksOnAWorkerAndDeliversInTheMainContext) {
    // Serves both rounds, so the job without work follows one with work through the same object.
    WorkerHandOff hand_offs;
    for (const bool with_work : {true, false}) {
        SCOPED_TRACE(with_work ? "with work" : "without work");
        expect_hand_off_contract([&](HandOff job) { hand_offs.hand_off(std::move(job)); }, pump_main_context,
                                 with_work);
    }
}

TEST(GtkHandOff, TheEndOfTheRunWaitsForWorkAtHandUpToItsLimit) {
    WorkerHandOff hand_offs;
    expect_end_of_run_waits_for_work([&](HandOff job) { hand_offs.hand_off(std::move(job)); },
                                     [&](std::chrono::milliseconds limit) { return hand_offs.finish_pending_work(limit); },
                                     pump_main_context);
}

}  // namespace
}  // namespace kavri::shell::gtk
