// The app's real start-up and main window without a web view, for checking
// the Win32 window under wine (which has no WebView2): once the window is
// shown it prints what Windows reports of it, then closes it the way the
// user would, so the run ends through the normal close path.
// Built for the tests only; the shipped executable has none of this.

#include <windows.h>

#include <cstdio>
#include <string>

#include "app/run_host.h"
#include "shell/win32/backend_hooks.h"
#include "win32_text/wide.h"

namespace {

// The process's DPI awareness as Windows reports it for this thread: 0
// unaware, 1 system, 2 per monitor; -1 where the calls are missing.
int dpi_awareness() {
    using GetContext = HANDLE(WINAPI*)();
    using GetAwareness = int(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto get_context = reinterpret_cast<GetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto get_awareness = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    if (get_context == nullptr || get_awareness == nullptr) return -1;
    return get_awareness(get_context());
}

class WindowProbe final : public kavri::shell::BackendHooks {
public:
    bool creates_web_view() const override { return false; }

    void window_shown(HWND window) override {
        RECT client{};
        GetClientRect(window, &client);
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        const bool has_icon = SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0 &&
                              SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0;
        // The keyboard focus on the window itself is what the web view, once
        // ready, takes over.
        std::printf(
            "title=%s\nclient=%ldx%ld\nresizable=%d\nmaximizable=%d\nminimizable=%d\nvisible=%d\nicon=%d\nfocused=%d\n"
            "awareness=%d\n",
            kavri::win32_text::narrow(title).c_str(), client.right - client.left, client.bottom - client.top,
            (style & WS_THICKFRAME) != 0, (style & WS_MAXIMIZEBOX) != 0, (style & WS_MINIMIZEBOX) != 0,
            IsWindowVisible(window) != 0, has_icon, GetFocus() == window, dpi_awareness());
        std::fflush(stdout);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
};

}  // namespace

int main() {
    static WindowProbe probe;
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    steps.backend.hooks = &probe;
    kavri::app::run_host(std::move(steps));
}
