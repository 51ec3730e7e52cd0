#pragma once
// Writes the C++ source that compiles the default window icon's pixels into
// the executable, defining kavri::config::default_window_icon().

#include <string>
#include <string_view>

#include "icon_pixels/rgba_image.h"

namespace kavri::tools {

std::string window_icon_source(const RgbaImage& icon, std::string_view source_name);

}  // namespace kavri::tools
