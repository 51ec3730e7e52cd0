/*
 * Checks fit_text_scale for a page of 500 by 480: the content grows with the text scale, and the
 * page zoom falls below 1 only where the available space is smaller than the grown content.
 */
#include "shell/text_scale_fit.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavri::shell {
namespace {

TEST(TextScaleFit, GrowsWithTheTextScaleAndZoomsDownOnlyWhereTheMonitorEnds) {
    struct Case {
        const char* what;
        double text_scale;
        LogicalSize available;
        LogicalSize content;
        double page_zoom;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Too tall: 480 * 2 = 960 must go into 720, so the zoom is 0.75 and the width 1000 * 0.75 =
    // 750. In the fractional row 720 must go into 700: the width 750 * 700 / 720 = 729.17 becomes
    // 729, while the zoom keeps the exact quotient.
    const Case cases[] = {
        {"default text size", 1.0, {1280, 1000}, {500, 480}, 1.0},
        {"large text (1.25)", 1.25, {1280, 1000}, {625, 600}, 1.0},
        {"larger text (1.5)", 1.5, {1280, 1000}, {750, 720}, 1.0},
        {"smaller text", 0.75, {1280, 1000}, {375, 360}, 1.0},
        {"fits exactly", 2.0, {1000, 960}, {1000, 960}, 1.0},
        {"too tall: shrunk to the height, proportions kept", 2.0, {1280, 720}, {750, 720}, 0.75},
        {"too wide: shrunk to the width", 2.0, {500, 2000}, {500, 480}, 0.5},
        {"a fractional fit rounds down, inside the space", 1.5, {1280, 700}, {729, 700}, 700.0 / 720.0},
        {"unknown space limits nothing", 3.0, {0, 0}, {1500, 1440}, 1.0},
        {"unknown width, known height", 2.0, {0, 480}, {500, 480}, 0.5},
        {"a scale that is no number counts as 1", nan, {1280, 1000}, {500, 480}, 1.0},
        {"a scale of zero counts as 1", 0.0, {1280, 1000}, {500, 480}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextScaleFit fit = fit_text_scale({500, 480}, c.text_scale, c.available);
        EXPECT_DOUBLE_EQ(fit.content.width, c.content.width);
        EXPECT_DOUBLE_EQ(fit.content.height, c.content.height);
        EXPECT_DOUBLE_EQ(fit.page_zoom, c.page_zoom);
    }
}

}  // namespace
}  // namespace kavri::shell
