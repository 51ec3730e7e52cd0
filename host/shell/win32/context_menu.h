#pragma once
// WebView2's own context menu, trimmed to what a desktop program offers (see
// context_menu_items.h): the editing menu in a box that takes typing, no
// menu anywhere else.

#include "shell/win32/webview2_abi.h"

namespace kavri::shell::win32 {

// False when the runtime has no context-menu event: ICoreWebView2_11 came
// with SDK 1.0.1185.39 (runtime 100.0.1185.39 and later), and the runtimes
// from our minimum (86.0.616.0) up to it lack it. The caller then turns the default menus off altogether, so
// that such a runtime shows no browser menu (back, reload, print) either.
// That fallback can be deleted once minimum_runtime_version is
// 100.0.1185.39 or later.
bool trim_context_menus(webview2::ICoreWebView2& web_view);

}  // namespace kavri::shell::win32
