#pragma once
// Encodes RGBA pixels as a minimal PNG: colour type 6, 8 bits per channel,
// no interlacing, and only the IHDR, one IDAT and IEND chunks, which is what
// Windows expects of a PNG inside an icon.

#include <cstdint>
#include <vector>

#include "icon_pixels/rgba_image.h"
#include "result.h"

namespace kavri::tools {

Result<std::vector<std::uint8_t>> encode_png_rgba(const RgbaImage& image);

}  // namespace kavri::tools
