#pragma once
// Decodes a PNG file held in memory to 8-bit straight-alpha RGBA.

#include <cstdint>
#include <span>

#include "icon_pixels/rgba_image.h"
#include "result.h"

namespace kavri::tools {

inline constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool has_png_signature(std::span<const std::uint8_t> bytes);

Result<RgbaImage> decode_png_rgba(std::span<const std::uint8_t> png);

}  // namespace kavri::tools
