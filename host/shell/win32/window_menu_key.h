#pragma once
// Alt+Space opens a window's system menu, but not while WebView2 has the
// keyboard: the key goes to the web view's own window, and no runtime's
// reference (up to SDK 1.0.4078.44) says that the web view passes it on to
// its parent. Its accelerator-key event sees the key first, and there the
// host hands it to the window. Can be deleted once a runtime at
// minimum_runtime_version is documented to open the parent's menu itself;
// until then a runtime that did would find the key already handled, so the
// menu opens once either way. Platform-neutral.

namespace kavri::shell::win32 {

// `kind` is COREWEBVIEW2_KEY_EVENT_KIND (2: WM_SYSKEYDOWN, so Alt is held),
// `virtual_key` the VK_ code, `lparam` the key message's lParam. A held key
// repeats; only its first press opens the menu.
bool opens_window_menu(int kind, unsigned virtual_key, int lparam);

}  // namespace kavri::shell::win32
