#pragma once
// The default window icon is the first image of the product's icon file,
// which must be a 32 by 32 PNG; this picks it out and decodes it.

#include <cstdint>
#include <span>

#include "icon_pixels/rgba_image.h"
#include "result.h"

namespace kavri::tools {

inline constexpr std::uint32_t window_icon_size = 32;

Result<RgbaImage> extract_window_icon(std::span<const std::uint8_t> ico_file);

}  // namespace kavri::tools
