#include "shell/win32/worker_hand_off.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "hand_off_contract.h"

namespace kavri::shell::win32 {
namespace {

// One round of this thread's message loop: waits up to a second for a
// message, then dispatches all there are.
void pump_messages() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(Win32HandOff, WorksInTheThreadPoolAndDeliversThroughTheMessageLoop) {
    // Two hand-off points, as with two backends: the second finds the window
    // class that the first registered and must still hand its work off.
    WorkerHandOff first;
    WorkerHandOff second;
    for (const bool with_work : {true, false}) {
        SCOPED_TRACE(with_work ? "with work" : "without work");
        expect_hand_off_contract([&](HandOff job) { first.hand_off(std::move(job)); }, pump_messages, with_work);
        expect_hand_off_contract([&](HandOff job) { second.hand_off(std::move(job)); }, pump_messages, with_work);
    }
}

}  // namespace
}  // namespace kavri::shell::win32
