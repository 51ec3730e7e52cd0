#pragma once
// WebView2's own context menu, trimmed to what a desktop program offers (see
// context_menu_items.h): the editing menu in a box that takes typing, no
// menu anywhere else.

#include "shell/win32/webview2_abi.h"

namespace kavri::shell::win32 {

// False when the runtime has no context-menu event (before web view version
// 11); the caller then turns the default menus off altogether.
bool trim_context_menus(webview2::ICoreWebView2& web_view);

}  // namespace kavri::shell::win32
