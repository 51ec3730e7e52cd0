#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/window_settings.h"

namespace kavri::config {
namespace {

TEST(DeveloperTools, FollowTheBuildKindUnlessTheWindowSaysOtherwise) {
    struct Case {
        std::optional<bool> devtools;
        BuildKind build;
        bool enabled;
    };
    const Case cases[] = {
        {std::nullopt, BuildKind::debug, true},
        {std::nullopt, BuildKind::release, false},
        {true, BuildKind::release, true},
        {true, BuildKind::debug, true},
        {false, BuildKind::debug, false},
        {false, BuildKind::release, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "devtools " << (c.devtools ? (*c.devtools ? "true" : "false") : "unset")
                                          << ", " << (c.build == BuildKind::debug ? "debug" : "release"));
        EXPECT_EQ(developer_tools_enabled(c.devtools, c.build), c.enabled);
    }
}

// The kind is decided when the program is compiled, and it is the build
// type the build was configured with: a debug build gets the tools.
TEST(DeveloperTools, TheBuildKindIsTheConfiguredBuildType) {
    const std::string configured = KAVRI_CONFIGURED_BUILD_TYPE;
    ASSERT_TRUE(configured == "Debug" || configured == "Release") << configured;
    EXPECT_EQ(this_build_kind, configured == "Debug" ? BuildKind::debug : BuildKind::release);
    EXPECT_EQ(developer_tools_enabled(WindowSettings{}.devtools), configured == "Debug");
}

}  // namespace
}  // namespace kavri::config
