#pragma once
// Backend::hand_off on Win32: the work runs on a worker thread of the
// system's thread pool, and its delivery through a message-only window of the
// thread that handed it off, so that it runs in that thread's message loop
// (modal loops, such as a window being moved, included).

#include <windows.h>

#include "shell/backend.h"

namespace kavri::shell::win32 {

class WorkerHandOff {
public:
    WorkerHandOff() = default;
    WorkerHandOff(const WorkerHandOff&) = delete;
    WorkerHandOff& operator=(const WorkerHandOff&) = delete;
    ~WorkerHandOff();

    // Called on the loop's thread, which must pump its messages for the
    // delivery to run.
    void hand_off(HandOff job);

private:
    HWND delivery_window();

    HWND window_ = nullptr;  // made at the first hand-off, on the loop's thread
};

}  // namespace kavri::shell::win32
