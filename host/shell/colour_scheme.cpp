/*
 * Picks the frame's scheme: a configured theme settles it, otherwise the desktop's value does.
 */
#include "shell/colour_scheme.h"

namespace kavri::shell {

FrameScheme frame_scheme(std::optional<config::ThemeChoice> configured, std::optional<std::uint32_t> colour_scheme) {
    if (configured) return *configured == config::ThemeChoice::dark ? FrameScheme::dark : FrameScheme::light;
    // An empty optional equals neither number, so it reaches the default.
    if (colour_scheme == 1u) return FrameScheme::dark;
    if (colour_scheme == 2u) return FrameScheme::light;
    return FrameScheme::toolkit_default;
}

}  // namespace kavri::shell
