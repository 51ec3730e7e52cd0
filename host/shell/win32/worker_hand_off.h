#pragma once
// Backend::hand_off on Win32: the work runs on a worker thread of the
// system's thread pool, and its delivery through a message-only window of the
// thread that handed it off, so that it runs in that thread's message loop
// (modal loops, such as a window being moved, included).

#include <windows.h>

#include <chrono>
#include <memory>

#include "shell/backend.h"

namespace kavri::shell::win32 {

// The loop's one message of our own: a delivery, posted to the hand-off's
// window. Every other post to the loop (the first readiness, a recovery) is
// a hand-off without work. Registered by this name, so that no other use of
// a number on the thread can be taken for it.
inline constexpr const wchar_t* delivery_message_name = L"naltoKAVRI.hand-off.deliver";

class WorkerHandOff {
public:
    WorkerHandOff();
    WorkerHandOff(const WorkerHandOff&) = delete;
    WorkerHandOff& operator=(const WorkerHandOff&) = delete;
    ~WorkerHandOff();

    // Called on the loop's thread, which must pump its messages for the
    // delivery to run.
    void hand_off(HandOff job);

    // Once the loop has ended: waits until the work already handed off has
    // finished (an open on its way to the desktop), at most `limit`. Messages
    // sent to the thread's windows meanwhile are answered, so that work which
    // sends to this thread cannot hold the wait up to its limit; deliveries
    // stay queued, since there is no loop left to take them. True when
    // nothing is left at work.
    bool wait_for_work(std::chrono::milliseconds limit);

    // Work handed off and not finished yet, for what is shared with the pool.
    struct AtWork;

private:
    HWND delivery_window();

    HWND window_ = nullptr;  // made at the first hand-off, on the loop's thread
    std::shared_ptr<AtWork> at_work_;
};

}  // namespace kavri::shell::win32
