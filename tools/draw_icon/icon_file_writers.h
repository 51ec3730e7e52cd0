#pragma once
// Containers for the finished PNG images: the Windows ".ico" file and the
// macOS ".icns" file.

#include <cstdint>
#include <span>
#include <vector>

namespace kavri::tools {

struct PngIcon {
    std::uint32_t size;  // width and height in pixels
    std::vector<std::uint8_t> png;
};

// Icon directory (reserved 0, type 1, count) with one 16-byte entry per image
// in the given order, the PNGs following back to back; 256 px is stored as 0.
std::vector<std::uint8_t> build_ico(std::span<const PngIcon> images);

// "icns" header and one PNG-holding element per image, with the element type
// that names its pixel size (icp4 16, icp5 32, icp6 64, ic07 128, ic08 256,
// ic09 512). Sizes without such a type are left out.
std::vector<std::uint8_t> build_icns(std::span<const PngIcon> images);

}  // namespace kavri::tools
