#include "shell/win32/worker_hand_off.h"

#include <memory>

namespace kavri::shell::win32 {
namespace {

constexpr const wchar_t* delivery_class_name = L"naltoKAVRI.hand-off";
// Posted to the delivery window with a HandedOff* in lParam.
constexpr UINT work_done_message = WM_APP + 1;

struct HandedOff {
    HandOff job;
    HWND deliver_to;
};

LRESULT CALLBACK delivery_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message != work_done_message) return DefWindowProcW(window, message, w, l);
    // Delivered and let go here, on the loop's thread.
    const std::unique_ptr<HandedOff> handed(reinterpret_cast<HandedOff*>(l));
    handed->job.deliver();
    return 0;
}

void CALLBACK work_on_pool(PTP_CALLBACK_INSTANCE, void* context) {
    auto* handed = static_cast<HandedOff*>(context);
    if (handed->job.work) handed->job.work();
    // A loop that is gone takes no more deliveries.
    if (!PostMessageW(handed->deliver_to, work_done_message, 0, reinterpret_cast<LPARAM>(handed))) delete handed;
}

}  // namespace

WorkerHandOff::~WorkerHandOff() {
    if (window_ != nullptr) DestroyWindow(window_);
}

HWND WorkerHandOff::delivery_window() {
    if (window_ != nullptr) return window_;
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
    auto* handed = new HandedOff{std::move(job), deliver_to};
    // With nothing for a worker, or no worker to be had, the work (if any) is
    // done here and the delivery still goes through the loop's queue.
    if (!handed->job.work || !TrySubmitThreadpoolCallback(work_on_pool, handed, nullptr)) work_on_pool(nullptr, handed);
}

}  // namespace kavri::shell::win32
