#pragma once
// The web view's right-click menu. WebKit offers a browser's menu: Back,
// Forward, Stop and Reload on the page (Reload wipes the typed terms), Open
// Link in New Window on the maker's link, Inspect Element with developer
// tools. The card is a desktop app's window, where a right click in a text
// box gives the box's editing menu and anywhere else nothing.
//
// In an editable box the menu keeps only its editing items (cut, copy,
// paste, delete, select all, the input method and Unicode character
// submenus, emoji); elsewhere no menu opens. No item that could navigate,
// reload, print, save, inspect or open a window is ever shown.
//
// WebKitGTK 2.50 (Debian 12) has no setting for a desktop program's menu,
// only the "context-menu" signal, in which this trims the browser's. Goes
// when the web view can be told to offer only the editing menu itself.

#include <webkit2/webkit2.h>

namespace kavri::shell::gtk {

void keep_only_editing_menu(WebKitWebView* view);

}  // namespace kavri::shell::gtk
