#pragma once
// Turns the vector logo mark into pixels: pure black whose alpha is the
// fraction of the pixel the mark covers, found by supersampling.

#include <cstdint>

#include "icon_pixels/rgba_image.h"

namespace kavri::tools {

// samples_per_axis^2 evenly spaced samples per pixel; 16 gives 256 levels of
// coverage, as many as the alpha channel holds.
RgbaImage rasterise_logo_mark(std::uint32_t size, std::uint32_t samples_per_axis = 16);

}  // namespace kavri::tools
