#include "shell/win32/worker_hand_off.h"

#include <memory>
#include <mutex>

namespace kavri::shell::win32 {

// Counted on the loop's thread when handed off, let go on the worker when
// done; the event is set whenever the count is 0. Shared with every job, so
// it outlives a hand-off point whose work is still running.
struct WorkerHandOff::AtWork {
    std::mutex mutex;
    int count = 0;
    HANDLE idle = CreateEventW(nullptr, TRUE, TRUE, nullptr);  // manual reset, set

    AtWork() = default;
    AtWork(const AtWork&) = delete;
    AtWork& operator=(const AtWork&) = delete;
    ~AtWork() {
        if (idle != nullptr) CloseHandle(idle);
    }
    void started() {
        const std::lock_guard<std::mutex> lock(mutex);
        if (count++ == 0 && idle != nullptr) ResetEvent(idle);
    }
    void finished() {
        const std::lock_guard<std::mutex> lock(mutex);
        if (--count == 0 && idle != nullptr) SetEvent(idle);
    }
};

namespace {

constexpr const wchar_t* delivery_class_name = L"naltoKAVRI.hand-off";
// Posted to the delivery window with a HandedOff* in lParam; 0 when the
// system's table of message names is full.
UINT delivery_message() {
    static const UINT message = RegisterWindowMessageW(delivery_message_name);
    return message;
}

struct HandedOff {
    HandOff job;
    HWND deliver_to;
    std::shared_ptr<WorkerHandOff::AtWork> at_work;  // none: the work is not counted
};

LRESULT CALLBACK delivery_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == 0 || message != delivery_message()) return DefWindowProcW(window, message, w, l);
    // Delivered and let go here, on the loop's thread.
    const std::unique_ptr<HandedOff> handed(reinterpret_cast<HandedOff*>(l));
    handed->job.deliver();
    return 0;
}

void CALLBACK work_on_pool(PTP_CALLBACK_INSTANCE, void* context) {
    auto* handed = static_cast<HandedOff*>(context);
    if (handed->job.work) handed->job.work();
    // Finished before the delivery is queued: a wait that ends now leaves
    // nothing running behind it.
    if (std::shared_ptr<WorkerHandOff::AtWork> at_work = std::move(handed->at_work)) at_work->finished();
    // A loop that is gone takes no more deliveries.
    if (!PostMessageW(handed->deliver_to, delivery_message(), 0, reinterpret_cast<LPARAM>(handed))) delete handed;
}

}  // namespace

WorkerHandOff::WorkerHandOff() : at_work_(std::make_shared<AtWork>()) {}

WorkerHandOff::~WorkerHandOff() {
    if (window_ != nullptr) DestroyWindow(window_);
}

HWND WorkerHandOff::delivery_window() {
    if (window_ != nullptr) return window_;
    if (delivery_message() == 0) return nullptr;
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = delivery_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = delivery_class_name;
    // Registered once per process; a second hand-off point finds it there.
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    window_ = CreateWindowExW(0, delivery_class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    return window_;
}

void WorkerHandOff::hand_off(HandOff job) {
    const HWND deliver_to = delivery_window();
    if (deliver_to == nullptr) {
        // The system gave no window to deliver through later: do it all here
        // rather than never.
        if (job.work) job.work();
        job.deliver();
        return;
    }
    auto* handed = new HandedOff{std::move(job), deliver_to, nullptr};
    // With nothing for a worker, or no worker to be had, the work (if any) is
    // done here and the delivery still goes through the loop's queue.
    if (!handed->job.work) {
        work_on_pool(nullptr, handed);
        return;
    }
    at_work_->started();
    handed->at_work = at_work_;
    if (!TrySubmitThreadpoolCallback(work_on_pool, handed, nullptr)) work_on_pool(nullptr, handed);
}

bool WorkerHandOff::wait_for_work(std::chrono::milliseconds limit) {
    if (at_work_->idle == nullptr) return false;
    const ULONGLONG give_up = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= give_up ? 0 : static_cast<DWORD>(give_up - now);
        const DWORD woke = MsgWaitForMultipleObjects(1, &at_work_->idle, FALSE, left, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) return WaitForSingleObject(at_work_->idle, 0) == WAIT_OBJECT_0;
        // Answers the messages sent to this thread; posted ones stay queued.
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace kavri::shell::win32
