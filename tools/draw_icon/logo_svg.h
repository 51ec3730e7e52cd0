#pragma once
// The logo mark as a scalable SVG document, for the icon theme's "scalable"
// size: the same shapes that the rasteriser draws, on the same 16-unit grid.

#include <string>

namespace kavri::tools {

// One even-odd path (the tile with its four openings cut out) and the dot
// inside the last opening, pure black on a transparent background.
std::string logo_mark_svg();

}  // namespace kavri::tools
