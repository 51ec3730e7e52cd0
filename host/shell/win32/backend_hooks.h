#pragma once
// Extension points of the Windows backend for test executables only. The
// shipped program passes no hooks.

#include <windows.h>

namespace kavri::shell {

struct BackendHooks {
    virtual ~BackendHooks() = default;

    // Without WebView2 the window can still be checked on its own: wine has
    // no runtime (8.0 ships none; wine 9.0's entry point is a stub that
    // answers E_NOTIMPL). The hook can go once the wine the tests run under
    // can run a WebView2 runtime. The shipped program always creates its web
    // view.
    virtual bool creates_web_view() const { return true; }
    // Called once a window is shown, on the loop's thread.
    virtual void window_shown(HWND) {}
};

}  // namespace kavri::shell
