#include "shell/window_setting_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace kavri::shell {
namespace {

// Which backend reads which setting is checked against the backends'
// sources by tests/build/test_window_setting_support.py; here the table is
// checked for what a reader relies on.
TEST(WindowSettingSupport, OneRowPerSettingAndAReasonWhereverOneIgnoresIt) {
    std::set<std::string_view> seen;
    for (const WindowSettingSupport& row : window_setting_support) {
        EXPECT_TRUE(seen.insert(row.setting).second) << row.setting << " has two rows";
        const bool honoured_everywhere = row.honoured_by == HonouredBy::both || row.honoured_by == HonouredBy::core;
        EXPECT_EQ(row.otherwise.empty(), honoured_everywhere) << row.setting;
    }
}

}  // namespace
}  // namespace kavri::shell
