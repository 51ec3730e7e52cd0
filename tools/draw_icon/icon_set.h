#pragma once
// The product's icon files and the pixel sizes each one holds.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "draw_icon/icon_file_writers.h"
#include "result.h"

namespace kavri::tools {

// 32 comes first: the first image of icon.ico is also the default window
// icon, and Windows' icon group keeps the file's order.
inline constexpr std::array<std::uint32_t, 6> ico_image_sizes{32, 16, 24, 48, 64, 256};

inline constexpr std::array<std::uint32_t, 6> icns_image_sizes{16, 32, 64, 128, 256, 512};

// The fixed sizes that the Linux package installs into the hicolor icon theme,
// beside the scalable SVG.
inline constexpr std::array<std::uint32_t, 7> hicolor_image_sizes{16, 24, 32, 48, 64, 128, 256};

// The logo mark rasterised and PNG-encoded at each size, in the given order.
Result<std::vector<PngIcon>> render_logo_icons(std::span<const std::uint32_t> sizes);

}  // namespace kavri::tools
