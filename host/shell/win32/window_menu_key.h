#pragma once
// Alt+Space opens a window's system menu, but not while WebView2 has the
// keyboard: the key goes to the web view's own window. Its accelerator-key
// event sees the key first, and there the host hands it to the window.
// Platform-neutral.

namespace kavri::shell::win32 {

// `kind` is COREWEBVIEW2_KEY_EVENT_KIND (2: WM_SYSKEYDOWN, so Alt is held),
// `virtual_key` the VK_ code, `lparam` the key message's lParam. A held key
// repeats; only its first press opens the menu.
bool opens_window_menu(int kind, unsigned virtual_key, int lparam);

}  // namespace kavri::shell::win32
