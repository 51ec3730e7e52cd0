#pragma once
// Whether the window's frame is drawn dark, light or in the toolkit's own
// theme, from the window's configured theme and the desktop's published
// light/dark choice (the freedesktop appearance setting `color-scheme`: 0 no
// preference, 1 prefer dark, 2 prefer light). Platform-neutral: the GTK
// backend reads the setting from the desktop's settings portal.

#include <cstdint>
#include <optional>

#include "config/window_settings.h"

namespace kavri::shell {

enum class FrameScheme {
    toolkit_default,  // the toolkit's own theme, as the desktop set it up
    dark,
    light,
};

// `configured`: the window's own theme, which wins when set. `colour_scheme`:
// the desktop's value, none when there is no portal or it has no such
// setting. Values the setting does not define count as no preference.
FrameScheme frame_scheme(std::optional<config::ThemeChoice> configured, std::optional<std::uint32_t> colour_scheme);

}  // namespace kavri::shell
