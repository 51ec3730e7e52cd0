#pragma once
// A decoded or rasterised picture: 8 bits each of red, green, blue and alpha,
// straight (not premultiplied) alpha, rows top to bottom without padding.

#include <cstdint>
#include <vector>

namespace kavri::tools {

struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace kavri::tools
