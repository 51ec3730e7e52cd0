#pragma once
// Reads the directory of a Windows ".ico" file: the 6-byte header and one
// 16-byte entry per image, each pointing at the image's bytes in the file.

#include <cstdint>
#include <span>
#include <vector>

#include "result.h"

namespace kavri::tools {

struct IcoEntry {
    // The format stores 256 as 0 in these two bytes; pixel_width() and
    // pixel_height() give the real size.
    std::uint8_t stored_width = 0;
    std::uint8_t stored_height = 0;
    std::uint8_t colour_count = 0;
    std::uint8_t reserved = 0;
    std::uint16_t planes = 0;
    std::uint16_t bits_per_pixel = 0;
    std::uint32_t image_size = 0;
    std::uint32_t image_offset = 0;

    std::uint32_t pixel_width() const { return stored_width == 0 ? 256u : stored_width; }
    std::uint32_t pixel_height() const { return stored_height == 0 ? 256u : stored_height; }
};

struct IcoDirectory {
    std::vector<IcoEntry> entries;  // in the order the file lists them
};

inline constexpr std::size_t ico_header_size = 6;
inline constexpr std::size_t ico_entry_size = 16;

// Checks the header (reserved 0, type 1 for icons, at least one image) and
// that every entry's image lies wholly inside the file.
Result<IcoDirectory> read_ico_directory(std::span<const std::uint8_t> file);

// The bytes of one image of a file that read_ico_directory accepted.
std::span<const std::uint8_t> ico_image_bytes(std::span<const std::uint8_t> file,
                                              const IcoEntry& entry);

}  // namespace kavri::tools
