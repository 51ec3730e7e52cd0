// The committed icon files: layout of icon.ico, icon.icns and the PNGs that
// the configuration's icon list names, and what every image may contain.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "icon_pixels/ico_directory.h"
#include "icon_pixels/little_endian.h"
#include "icon_pixels/png_rgba.h"
#include "icon_test_files.h"
#include "png_chunks.h"

namespace kavri::tests {
namespace {

using tools::IcoEntry;
using tools::RgbaImage;

// Expected: only IHDR, one IDAT and IEND; 8-bit RGBA without interlacing.
void expect_minimal_rgba_png(std::span<const std::uint8_t> png, std::uint32_t size,
                             const std::string& label) {
    // The same checks run on many images, and the label tells which of them failed.
    SCOPED_TRACE(label);
    EXPECT_TRUE(tools::has_png_signature(png));
    const std::vector<PngChunk> chunks = read_png_chunks(png);
    std::vector<std::string> types;
    for (const PngChunk& chunk : chunks) {
        types.push_back(chunk.type);
    }
    // The exact list also rules out optional chunks such as text or time stamps, and image data
    // split over several IDAT chunks. It has to be an ASSERT, because `chunks.front()` below needs
    // a first chunk. It leaves only this helper; the calling test goes on with its next image.
    ASSERT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    const PngHeader header = read_png_header(chunks.front());
    EXPECT_EQ(header.width, size);
    EXPECT_EQ(header.height, size);
    EXPECT_EQ(header.bit_depth, 8);
    // In PNG, colour type 6 is truecolour with an alpha channel.
    EXPECT_EQ(header.colour_type, 6);
    EXPECT_EQ(header.interlace, 0);
}

// Every visible pixel pure black, the corners fully transparent, and the mark
// drawn: some opaque pixels and some partly covered (smoothed) edge pixels.
void expect_black_on_transparent(std::span<const std::uint8_t> png, std::uint32_t size,
                                 const std::string& label) {
    SCOPED_TRACE(label);
    auto decoded = tools::decode_png_rgba(png);
    ASSERT_TRUE(decoded) << decoded.error().description;
    const RgbaImage& image = decoded.value();
    // The corner offsets below are computed from `size`, so the decoded image must really have
    // that size before they are used.
    ASSERT_EQ(image.width, size);
    ASSERT_EQ(image.height, size);

    std::size_t coloured = 0;
    std::size_t opaque = 0;
    std::size_t smoothed = 0;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        const std::uint8_t alpha = image.pixels[at + 3];
        // The three channels combined with OR give zero only if each of them is zero. Fully
        // transparent pixels are left out, since their colour is not visible.
        if (alpha > 0 && (image.pixels[at] | image.pixels[at + 1] | image.pixels[at + 2]) != 0) {
            ++coloured;
        }
        opaque += alpha == 255 ? 1 : 0;
        // Partly covered pixels occur only on a smoothed edge, so a count of zero would mean a
        // hard-edged drawing.
        smoothed += alpha > 0 && alpha < 255 ? 1 : 0;
    }
    EXPECT_EQ(coloured, 0u);
    EXPECT_GT(opaque, 0u);
    EXPECT_GT(smoothed, 0u);

    const std::size_t last = size - 1;
    for (const auto& [row, column] : std::array<std::pair<std::size_t, std::size_t>, 4>{
             {{0, 0}, {0, last}, {last, 0}, {last, last}}}) {
        // Pixels are stored row by row with four bytes each, alpha last. For the bottom right
        // corner of a 32 px image this is (31 * 32 + 31) * 4 + 3 = 4095, the last of its 4096
        // bytes.
        EXPECT_EQ(image.pixels[(row * size + column) * 4 + 3], 0)
            << "corner " << row << "," << column;
    }
}

TEST(IconFile, DirectoryListsSixImagesWithTheWindowIconFirst) {
    const std::vector<std::uint8_t> ico = load_icon_file("icon.ico");
    // The three header fields are read directly from the bytes, so the file has to be at least as
    // long as the header.
    ASSERT_GE(ico.size(), tools::ico_header_size);
    EXPECT_EQ(tools::read_u16_le(ico, 0), 0);  // reserved
    EXPECT_EQ(tools::read_u16_le(ico, 2), 1);  // icon, not cursor
    // The image count as the file states it, checked apart from what the directory reader makes of
    // it.
    EXPECT_EQ(tools::read_u16_le(ico, 4), 6);

    auto directory = tools::read_ico_directory(ico);
    ASSERT_TRUE(directory) << directory.error().description;
    const std::vector<IcoEntry>& entries = directory.value().entries;

    struct Expected {
        std::uint32_t pixels;
        std::uint8_t stored;
    };
    // The directory stores width and height in one byte each, which cannot hold 256, so the format
    // writes 0 for it. That is why the last entry expects 256 pixels but a stored value of 0. The
    // 32 px image comes first because the window icon is taken from the first entry.
    const std::array<Expected, 6> expected{{{32, 32}, {16, 16}, {24, 24}, {48, 48}, {64, 64},
                                            {256, 0}}};
    ASSERT_EQ(entries.size(), expected.size());

    // The images follow the directory back to back, in directory order, and
    // the last one ends the file.
    std::uint64_t next_offset = tools::ico_header_size + entries.size() * tools::ico_entry_size;
    // With the format's 6-byte header and 16-byte entries, the first image has to start at 6 + 6 *
    // 16 = 102. Each later one starts where the one before it ends, so a gap, an overlap or a
    // different order fails at the entry concerned.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const IcoEntry& entry = entries[i];
        EXPECT_EQ(entry.pixel_width(), expected[i].pixels);
        EXPECT_EQ(entry.stored_width, expected[i].stored);
        EXPECT_EQ(entry.stored_height, expected[i].stored);
        EXPECT_EQ(entry.colour_count, 0);
        EXPECT_EQ(entry.reserved, 0);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bits_per_pixel, 32);
        EXPECT_EQ(entry.image_offset, next_offset);
        // Added in 64 bits, so that a large offset and size in a damaged file cannot wrap round to
        // a plausible small number.
        next_offset = std::uint64_t{entry.image_offset} + entry.image_size;
    }
    // Nothing may follow the last image.
    EXPECT_EQ(next_offset, ico.size());
}

TEST(IconFile, EveryImageIsAMinimalBlackOnTransparentPng) {
    const std::vector<std::uint8_t> ico = load_icon_file("icon.ico");
    auto directory = tools::read_ico_directory(ico);
    ASSERT_TRUE(directory) << directory.error().description;
    for (const IcoEntry& entry : directory.value().entries) {
        const auto png = tools::ico_image_bytes(ico, entry);
        const std::string label = "icon.ico " + std::to_string(entry.pixel_width()) + " px";
        // The expected size comes from the directory entry, so this also shows that the entry and
        // the PNG inside it agree.
        expect_minimal_rgba_png(png, entry.pixel_width(), label);
        expect_black_on_transparent(png, entry.pixel_width(), label);
    }
}

TEST(IconFile, IconListPngsAreTheSameArtwork) {
    const struct {
        const char* name;
        std::uint32_t size;
    } cases[] = {{"32x32.png", 32}, {"128x128.png", 128}, {"128x128@2x.png", 256}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> png = load_icon_file(c.name);
        expect_minimal_rgba_png(png, c.size, c.name);
        expect_black_on_transparent(png, c.size, c.name);
    }

    // 32x32.png is the very picture that becomes the window icon.
    const std::vector<std::uint8_t> ico = load_icon_file("icon.ico");
    auto directory = tools::read_ico_directory(ico);
    ASSERT_TRUE(directory) << directory.error().description;
    auto from_ico =
        tools::decode_png_rgba(tools::ico_image_bytes(ico, directory.value().entries.front()));
    auto loose = tools::decode_png_rgba(load_icon_file("32x32.png"));
    // Both results have to hold an image before `value()` is called on them.
    ASSERT_TRUE(from_ico && loose);
    // Compares decoded pixels and not file bytes, so the two PNGs may be compressed differently.
    EXPECT_EQ(from_ico.value().pixels, loose.value().pixels);
}

TEST(IconFile, IcnsHoldsOnePngPerSizeType) {
    const std::vector<std::uint8_t> icns = load_icon_file("icon.icns");
    ASSERT_GE(icns.size(), 8u);
    // ICNS stores its numbers with the highest byte first, unlike ICO. Each byte is widened before
    // the shift, and callers have to make sure that four bytes are left at `at`.
    auto big_endian = [&](std::size_t at) {
        return (std::uint32_t{icns[at]} << 24) | (std::uint32_t{icns[at + 1]} << 16) |
               (std::uint32_t{icns[at + 2]} << 8) | std::uint32_t{icns[at + 3]};
    };
    EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
    // The length in the file header counts the whole file, including the header.
    EXPECT_EQ(big_endian(4), icns.size());

    const std::array<std::pair<std::string, std::uint32_t>, 6> expected{
        {{"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256}, {"ic09", 512}}};
    // The elements begin after the 8-byte file header, which is the "icns" mark and the total
    // length.
    std::size_t at = 8;
    for (const auto& [type, size] : expected) {
        // The type and length of an element take 8 bytes, which have to be present before they are
        // read.
        ASSERT_LE(at + 8, icns.size()) << type;
        EXPECT_EQ(std::string(icns.begin() + at, icns.begin() + at + 4), type);
        // The length includes the element's own 8-byte header. An element of 108 bytes therefore
        // holds a PNG of 100 bytes, starting at `at + 8`, and the next element begins at `at +
        // 108`.
        const std::uint32_t length = big_endian(at + 4);
        ASSERT_LE(at + length, icns.size()) << type;
        expect_minimal_rgba_png(std::span(icns).subspan(at + 8, length - 8), size, type);
        at += length;
    }
    // Ending exactly at the file size shows that no further element or stray byte follows the six
    // expected ones.
    EXPECT_EQ(at, icns.size());
}

}  // namespace
}  // namespace kavri::tests
