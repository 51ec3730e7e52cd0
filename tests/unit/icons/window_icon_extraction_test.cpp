// The build step's reading of an icon file: which files give a window icon,
// and the message for each that does not.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "draw_icon/icon_file_writers.h"
#include "draw_icon/png_encode.h"
#include "draw_icon/rasterise.h"
#include "icon_pixels/png_rgba.h"
#include "icon_pixels/window_icon_extraction.h"

namespace kavri::tests {
namespace {

using Bytes = std::vector<std::uint8_t>;
using tools::PngIcon;

// A failed encoding gives no bytes, so the checks that use the image fail instead of reading an
// error as a value.
Bytes logo_png(std::uint32_t size) {
    auto png = tools::encode_png_rgba(tools::rasterise_logo_mark(size));
    return png ? std::move(png).value() : Bytes{};
}

Bytes ico_of(std::vector<PngIcon> images) { return tools::build_ico(images); }

// The pixels pass through the PNG encoder, the icon directory and the decoder, and must still
// equal the rasteriser's output byte for byte.
TEST(WindowIconExtraction, TakesTheFirstImageWhenItIs32Pixels) {
    auto icon = tools::extract_window_icon(ico_of({{32, logo_png(32)}, {16, logo_png(16)}}));
    ASSERT_TRUE(icon) << icon.error().description;
    EXPECT_EQ(icon.value().width, 32u);
    EXPECT_EQ(icon.value().height, 32u);
    EXPECT_EQ(icon.value().pixels, tools::rasterise_logo_mark(32).pixels);
}

TEST(WindowIconExtraction, RejectsFilesWithoutAUsable32PixelFirstImage) {
    const Bytes good = ico_of({{32, logo_png(32)}, {16, logo_png(16)}});
    // Each patched case works on its own copy, so it differs from an accepted file in one byte and
    // the refusal can only come from that byte.
    const auto patched = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    Bytes truncated_png = logo_png(32);
    // IEND takes 12 bytes and the CRC before it 4, so 14 of the 30 come off the data. The cut is
    // made before the icon is built, so the case is about decoding and not about the directory's
    // range.
    truncated_png.resize(truncated_png.size() - 30);  // cuts into the IDAT data

    // Byte 2 is the low byte of the file type. Byte 6 + 15 is the top byte of the first entry's
    // little-endian image offset, so 0x7f puts the image some 2 GB into the file. The short
    // directory announces 6 entries, which need 6 + 6 * 16 = 102 bytes, and has 8.
    const struct {
        const char* name;
        Bytes file;
        std::string message;
    } cases[] = {
        {"empty file", {}, "too short for an icon header"},
        {"a PNG, not an icon file", logo_png(32), "not an icon file"},
        {"cursor type", patched(2, 2), "not an icon file"},
        {"no images", {0, 0, 1, 0, 0, 0}, "icon file holds no images"},
        {"directory cut short", {0, 0, 1, 0, 6, 0, 32, 32}, "runs past the end of the file"},
        {"image offset past the end", patched(6 + 15, 0x7f), "does not lie inside the file"},
        {"16 px first", ico_of({{16, logo_png(16)}, {32, logo_png(32)}}),
         "listed as 16x16, not 32x32"},
        {"256 px first", ico_of({{256, logo_png(256)}}), "listed as 256x256, not 32x32"},
        {"entry says 32 but the PNG is 16", ico_of({{32, logo_png(16)}}),
         "decodes to 16x16, not 32x32"},
        {"bitmap instead of PNG", ico_of({{32, Bytes(40 + 32 * 32 * 4, 0x28)}}),
         "is not a PNG"},
        {"damaged PNG", ico_of({{32, truncated_png}}), "PNG does not decode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto icon = tools::extract_window_icon(c.file);
        ASSERT_FALSE(icon);
        // Only a part of the message is compared, so the text around it may change.
        EXPECT_NE(icon.error().description.find(c.message), std::string::npos)
            << icon.error().description;
    }
}

TEST(PngDecoding, GivesBackTheStoredBytesUnchanged) {
    // Colours and partial alphas that any premultiplication or gamma step
    // would alter.
    tools::RgbaImage image;
    image.width = 3;
    image.height = 2;
    // With 1, 2, 3 at alpha 1, multiplying by 1/255 would round all three colours to 0, and no
    // later step could bring them back.
    image.pixels = {255, 0, 0, 255,   10, 200, 30, 128,  0,   0,   0,   0,
                    1,   2, 3, 1,     0,  0,   0,  77,   250, 251, 252, 254};
    auto png = tools::encode_png_rgba(image);
    ASSERT_TRUE(png) << png.error().description;
    auto decoded = tools::decode_png_rgba(png.value());
    ASSERT_TRUE(decoded) << decoded.error().description;
    EXPECT_EQ(decoded.value().width, 3u);
    EXPECT_EQ(decoded.value().height, 2u);
    EXPECT_EQ(decoded.value().pixels, image.pixels);
}

}  // namespace
}  // namespace kavri::tests
