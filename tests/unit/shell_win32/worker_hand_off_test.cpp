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

// A window of the test's thread that runs the function a message carries,
// the way a shell extension's call would reach this thread: SendMessage from
// another thread.
LRESULT CALLBACK run_carried_function(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_APP + 7) return DefWindowProcW(window, message, w, l);
    (*reinterpret_cast<std::function<void()>*>(l))();
    return 1;
}

TEST(Win32HandOff, TheWaitAtCloseLetsWorkAlreadyHandedOffFinishUpToTheLimit) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = run_carried_function;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"naltoKAVRI.test.carrier";
    ASSERT_NE(RegisterClassExW(&window_class), 0);
    const HWND carrier = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         window_class.hInstance, nullptr);
    ASSERT_NE(carrier, nullptr);
    const auto on_loop_thread = [carrier](std::function<void()> function) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(carrier, WM_APP + 7, 0, reinterpret_cast<LPARAM>(&function), SMTO_NORMAL, 60000,
                                   &result) != 0 &&
               result == 1;
    };

    WorkerHandOff hand_offs;
    expect_wait_for_work_contract([&](HandOff job) { hand_offs.hand_off(std::move(job)); },
                                  [&](std::chrono::milliseconds limit) { return hand_offs.wait_for_work(limit); },
                                  on_loop_thread);
    // The deliveries queued meanwhile are still taken by a loop that runs.
    pump_messages();
    DestroyWindow(carrier);
}

}  // namespace
}  // namespace kavri::shell::win32
