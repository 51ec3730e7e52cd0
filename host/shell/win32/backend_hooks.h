#pragma once
// Extension points of the Windows backend for test executables only. The
// shipped program passes no hooks.

#include <windows.h>

namespace kavri::shell {

struct BackendHooks {
    virtual ~BackendHooks() = default;

    // Without WebView2 (wine, for one) the window can still be checked on
    // its own; the shipped program always creates its web view.
    virtual bool creates_web_view() const { return true; }
    // Called once a window is shown, on the loop's thread.
    virtual void window_shown(HWND) {}
};

}  // namespace kavri::shell
