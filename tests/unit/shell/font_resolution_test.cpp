/*
 * Checks that a font resolution in 1024ths of a dot per inch becomes a text scale relative to 96
 * dots.
 */
#include "shell/gtk/font_resolution.h"

#include <gtest/gtest.h>

namespace kavri::shell::gtk {
namespace {

TEST(FontResolution, GivesTheTextScaleOverNinetySixDotsPerInch) {
    struct Case {
        int xft_dpi;
        double text_scale;
    };
    // 96 * 1024 is 98304, so 512 more is half a dot: 96.5 / 96, a fraction that must not be
    // rounded away.
    const Case cases[] = {
        {96 * 1024, 1.0},  {120 * 1024, 1.25}, {144 * 1024, 1.5}, {192 * 1024, 2.0},
        {72 * 1024, 0.75}, {98304 + 512, 96.5 / 96},
        // GTK's "not set": the default resolution.
        {-1, 1.0}, {0, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(text_scale_of_font_resolution(c.xft_dpi), c.text_scale) << c.xft_dpi;
    }
}

}  // namespace
}  // namespace kavri::shell::gtk
