#pragma once
// The window frame's light or dark look (theme_mode.h decides which), set on
// the top-level window when it is made and again whenever the user switches
// the apps' mode while it is open.

#include <windows.h>

#include <optional>

#include "config/window_settings.h"

namespace kavri::shell::win32 {

void apply_frame_theme(HWND window, std::optional<config::ThemeChoice> configured);

}  // namespace kavri::shell::win32
