/*
 * Decides the frame's theme from values the caller has already read.
 */
#include "shell/win32/theme_mode.h"

namespace kavri::shell::win32 {

bool frame_is_dark(std::optional<config::ThemeChoice> configured, std::optional<std::uint32_t> apps_use_light_theme) {
    if (configured) return *configured == config::ThemeChoice::dark;
    // An empty optional never equals 0u, so a missing value means light, as does any number but 0.
    return apps_use_light_theme == 0u;
}

bool names_colour_mode(std::u16string_view changed_area) { return changed_area == u"ImmersiveColorSet"; }

}  // namespace kavri::shell::win32
