/*
 * Checks frame_scheme over a table: a configured theme decides by itself, and without one the
 * desktop's number does, 1 giving dark, 2 light, and 0, 3 or no number the toolkit's default. A
 * configured light with a desktop value of 1 therefore stays light.
 */
#include "shell/colour_scheme.h"

#include <gtest/gtest.h>

namespace kavri::shell {
namespace {

TEST(ColourScheme, TheConfiguredThemeWinsThenTheDesktopsChoice) {
    using config::ThemeChoice;
    struct Case {
        std::optional<ThemeChoice> configured;
        std::optional<std::uint32_t> colour_scheme;
        FrameScheme expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, FrameScheme::toolkit_default},  // no portal
        {std::nullopt, 0u, FrameScheme::toolkit_default},            // no preference
        {std::nullopt, 1u, FrameScheme::dark},
        {std::nullopt, 2u, FrameScheme::light},
        {std::nullopt, 3u, FrameScheme::toolkit_default},  // not a defined value
        {ThemeChoice::light, 1u, FrameScheme::light},
        {ThemeChoice::dark, 2u, FrameScheme::dark},
        {ThemeChoice::dark, std::nullopt, FrameScheme::dark},
        {ThemeChoice::light, 0u, FrameScheme::light},
    };
    for (const Case& c : cases) {
        // On a failure, -1 in the output stands for no configured theme and 99 for no desktop
        // value.
        EXPECT_EQ(frame_scheme(c.configured, c.colour_scheme), c.expected)
            << (c.configured ? static_cast<int>(*c.configured) : -1) << " " << c.colour_scheme.value_or(99);
    }
}

}  // namespace
}  // namespace kavri::shell
