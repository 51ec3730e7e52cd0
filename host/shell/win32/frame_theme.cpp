#include "shell/win32/frame_theme.h"

#include <dwmapi.h>

#include <cstdint>

#include "shell/win32/theme_mode.h"

namespace kavri::shell::win32 {
namespace {

// The apps' light/dark mode as the user set it in Windows' colour settings.
std::optional<std::uint32_t> apps_use_light_theme() {
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS read =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (read != ERROR_SUCCESS) return std::nullopt;
    return value;
}

}  // namespace

void apply_frame_theme(HWND window, std::optional<config::ThemeChoice> configured) {
    const BOOL dark = frame_is_dark(configured, configured ? std::nullopt : apps_use_light_theme()) ? TRUE : FALSE;
    // A Windows without the attribute (before Windows 10 1809) refuses it and
    // keeps its light frame; nothing to delete, since the call costs nothing
    // there.
    for (const std::uint32_t attribute : dark_mode_attributes) {
        if (SUCCEEDED(DwmSetWindowAttribute(window, attribute, &dark, sizeof dark))) return;
    }
}

}  // namespace kavri::shell::win32
