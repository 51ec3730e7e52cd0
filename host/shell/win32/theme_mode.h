#pragma once
// Whether the window frame is drawn dark. Platform-neutral: the Win32 side
// (frame_theme) reads the system's setting and sets the frame's attribute.

#include <cstdint>
#include <optional>
#include <string_view>

#include "config/window_settings.h"

namespace kavri::shell::win32 {

// The window's own theme when one is configured; otherwise the apps' mode of
// the system, the registry value AppsUseLightTheme: 0 is dark, 1 or no value
// (Windows before its dark mode) light.
bool frame_is_dark(std::optional<config::ThemeChoice> configured, std::optional<std::uint32_t> apps_use_light_theme);

// Whether a WM_SETTINGCHANGE names the light/dark mode as the changed area.
bool names_colour_mode(std::u16string_view changed_area);

// DWMWA_USE_IMMERSIVE_DARK_MODE: 20 since Windows 10 build 18985 (and
// documented from Windows 11); builds 17763 to 18984 (Windows 10 1809 to
// 1909) know the same switch as 19, undocumented, and without it would keep
// a light frame in dark mode. Tried in this order until one is accepted; 19
// can be deleted once the oldest Windows supported is Windows 10 2004
// (build 19041).
inline constexpr std::uint32_t dark_mode_attributes[] = {20, 19};

}  // namespace kavri::shell::win32
