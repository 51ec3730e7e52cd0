#pragma once
// The web view's settings for a desktop program rather than a browser tab:
// no browser keys (reload, print, find, zoom, developer tools; the editing
// keys stay, as WebView2 keeps them), no status bubble with a link's address,
// no pinch zoom, no swipe through the history, no saved passwords or form
// suggestions. Each later setting is asked for by QueryInterface and left
// out when the runtime predates it: ICoreWebView2Settings3 came with the SDK
// of runtime 91.0.864.35, Settings4 and 5 with that of 92.0.902.49, Settings6
// with that of 94.0.992.31, and a runtime from our minimum (86.0.616.0) up to
// those keeps the browser's behaviour there. The queries can become plain calls on Settings6 once
// minimum_runtime_version is 94.0.992.31 or later.

#include "shell/win32/webview2_abi.h"

namespace kavri::shell::win32 {

struct WebViewSettingChoices {
    bool dev_tools = false;
    bool zoom_control = false;
    // Whether the host trims the default context menu itself; when it
    // cannot, the runtime's own menu (back, reload, print...) is turned off.
    bool trims_context_menus = false;
};

void apply_web_view_settings(webview2::ICoreWebView2Settings& settings, const WebViewSettingChoices& choices);

}  // namespace kavri::shell::win32
