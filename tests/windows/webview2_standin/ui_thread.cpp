/*
 * Work handed to another turn of the message loop travels as a heap-allocated function in a
 * message to a hidden window, whose procedure runs and frees it. One timer on the same window
 * drives the whole list of ticks. adopt_ui_thread has to come first, because posting, ticking and
 * the thread check rely on the window and thread id it stores.
 */
#include "ui_thread.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "journal.h"

namespace standin {
namespace {

constexpr UINT run_posted_work = WM_APP + 0x51;
constexpr UINT_PTR tick_timer = 1;

DWORD ui_thread_id = 0;
HWND work_window = nullptr;
std::vector<std::function<bool()>> tickers;

LRESULT CALLBACK work_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == run_posted_work) {
        // Takes back the ownership that post_to_ui_thread released, so the function is freed after
        // its one run.
        std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lparam));
        (*work)();
        return 0;
    }
    if (message == WM_TIMER && wparam == tick_timer) {
        // A tick may add tickers, so the list is walked by index.
        for (std::size_t index = 0; index < tickers.size();) {
            // Called through a copy, because a tick that adds another may make the vector
            // reallocate while the stored function runs.
            std::function<bool()> tick = tickers[index];
            if (tick()) {
                ++index;
            } else {
                tickers.erase(tickers.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
        if (tickers.empty()) KillTimer(window, tick_timer);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void adopt_ui_thread() {
    if (work_window) return;
    ui_thread_id = GetCurrentThreadId();
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = work_window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"KavriStandinRuntimeWork";
    RegisterClassW(&window_class);
    work_window = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  window_class.hInstance, nullptr);
}

bool on_ui_thread() { return ui_thread_id != 0 && GetCurrentThreadId() == ui_thread_id; }

void post_to_ui_thread(std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    // Ownership passes to the message only once it is queued.
    if (PostMessageW(work_window, run_posted_work, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

void run_every_tick(std::function<bool()> tick) {
    tickers.push_back(std::move(tick));
    // Setting the same timer id again replaces the timer, so all ticks share one.
    SetTimer(work_window, tick_timer, 15, nullptr);
}

bool check_ui_thread(const char* call) {
    if (on_ui_thread()) return true;
    journal().write("wrong_thread", {{"call", call}});
    return false;
}

}  // namespace standin
