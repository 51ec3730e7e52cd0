// The committed images must be what the logo generator draws today; a change
// to the mark without running redraw_icons fails here.

#include <gtest/gtest.h>

#include <string>

#include "draw_icon/rasterise.h"
#include "icon_pixels/ico_directory.h"
#include "icon_pixels/png_rgba.h"
#include "icon_test_files.h"

namespace kavri::tests {
namespace {

TEST(IconArtwork, CommittedImagesMatchTheGenerator) {
    const std::vector<std::uint8_t> ico = load_icon_file("icon.ico");
    auto directory = tools::read_ico_directory(ico);
    ASSERT_TRUE(directory) << directory.error().description;
    for (const tools::IcoEntry& entry : directory.value().entries) {
        SCOPED_TRACE(std::to_string(entry.pixel_width()) + " px");
        auto committed = tools::decode_png_rgba(tools::ico_image_bytes(ico, entry));
        ASSERT_TRUE(committed) << committed.error().description;
        EXPECT_EQ(committed.value().pixels,
                  tools::rasterise_logo_mark(entry.pixel_width()).pixels);
    }
}

}  // namespace
}  // namespace kavri::tests
