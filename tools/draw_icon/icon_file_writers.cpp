/*
 * Packs PNG images into two icon containers held in memory, writing numbers byte by byte so that
 * the host's byte order plays no part. ICO is little-endian and lists all offsets ahead of the
 * data, while ICNS is big-endian and puts a tag and a length before each image. The PNG bytes are
 * copied unread, so the caller's size must be right.
 */
#include "draw_icon/icon_file_writers.h"

#include <array>
#include <optional>
#include <string_view>

namespace kavri::tools {
namespace {

// Keeps the low 16 bits only: 0x1234 becomes 34 12.
void put_u16_le(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_u32_le(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put_u16_le(out, value & 0xFFFF);
    put_u16_le(out, value >> 16);
}

void put_u32_be(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Highest byte first: 0x11223344 becomes 11 22 33 44.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void put_tag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// The views point at string literals, so they stay valid. Sizes such as 24 and 48 give nullopt.
std::optional<std::string_view> icns_type_for(std::uint32_t size) {
    switch (size) {
        case 16: return "icp4";
        case 32: return "icp5";
        case 64: return "icp6";
        case 128: return "ic07";
        case 256: return "ic08";
        case 512: return "ic09";
        default: return std::nullopt;
    }
}

}  // namespace

std::vector<std::uint8_t> build_ico(std::span<const PngIcon> images) {
    constexpr std::uint32_t header_size = 6;
    constexpr std::uint32_t entry_size = 16;
    std::vector<std::uint8_t> out;
    put_u16_le(out, 0);  // reserved
    put_u16_le(out, 1);  // type: icon
    put_u16_le(out, static_cast<std::uint32_t>(images.size()));

    // The first PNG starts after the whole table: with six images at 6 + 16 * 6 = 102. If it is
    // 1000 bytes long, the second starts at 1102.
    auto offset = static_cast<std::uint32_t>(header_size + entry_size * images.size());
    for (const PngIcon& image : images) {
        // One byte holds at most 255, hence the special case.
        const auto stored_size = static_cast<std::uint8_t>(image.size >= 256 ? 0 : image.size);
        out.push_back(stored_size);  // width
        out.push_back(stored_size);  // height
        out.push_back(0);            // colour count: not a palette image
        out.push_back(0);            // reserved
        put_u16_le(out, 1);          // planes
        put_u16_le(out, 32);         // bits per pixel
        put_u32_le(out, static_cast<std::uint32_t>(image.png.size()));
        put_u32_le(out, offset);
        offset += static_cast<std::uint32_t>(image.png.size());
    }
    // Must follow the order of the entries, or the offsets would point at the wrong images.
    for (const PngIcon& image : images) {
        out.insert(out.end(), image.png.begin(), image.png.end());
    }
    return out;
}

std::vector<std::uint8_t> build_icns(std::span<const PngIcon> images) {
    std::vector<std::uint8_t> elements;
    for (const PngIcon& image : images) {
        const auto type = icns_type_for(image.size);
        if (!type) {
            continue;
        }
        put_tag(elements, *type);
        // The length counts its own 8 bytes of tag and length: a 100-byte PNG gives 108.
        put_u32_be(elements, static_cast<std::uint32_t>(8 + image.png.size()));
        elements.insert(elements.end(), image.png.begin(), image.png.end());
    }
    std::vector<std::uint8_t> out;
    put_tag(out, "icns");
    // The total precedes the elements, so they are built first; with none, it is 8.
    put_u32_be(out, static_cast<std::uint32_t>(8 + elements.size()));
    out.insert(out.end(), elements.begin(), elements.end());
    return out;
}

}  // namespace kavri::tools
