// The compiled-in window icon against the icon file it was extracted from.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/window_icon.h"
#include "icon_pixels/window_icon_extraction.h"
#include "icon_test_files.h"

namespace kavri::tests {
namespace {

TEST(DefaultWindowIcon, EqualsAFreshDecodeOfTheIconFilesFirstImage) {
    const config::WindowIcon icon = config::default_window_icon();
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    ASSERT_EQ(icon.rgba.size(), 4096u);

    // Decoded now from the committed file, so a stale generated table fails.
    auto fresh = tools::extract_window_icon(load_icon_file("icon.ico"));
    ASSERT_TRUE(fresh) << fresh.error().description;
    EXPECT_TRUE(std::ranges::equal(icon.rgba, fresh.value().pixels));

    std::size_t visible = 0;
    for (std::size_t at = 3; at < icon.rgba.size(); at += 4) {
        visible += icon.rgba[at] != 0 ? 1 : 0;
    }
    EXPECT_GT(visible, 0u);
    EXPECT_LT(visible, 1024u);  // a mark on a transparent background, not a filled square
}

}  // namespace
}  // namespace kavri::tests
