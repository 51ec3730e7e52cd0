#include "plugins/shell/program_table.h"

#include <gtest/gtest.h>

#include <string>


namespace kavri::shell_plugin {
namespace {

TEST(ProgramTable, NamesMatchWholeAfterUnicodeLowering) {
    struct Case {
        std::string with;
        std::optional<std::string_view> program;
    } cases[] = {
        {"open", "open"},
        {"start", "start"},
        {"xdg-open", "xdg-open"},
        {"gio", "gio"},
        {"gnome-open", "gnome-open"},
        {"kde-open", "kde-open"},
        {"wslview", "wslview"},
        {"firefox", "firefox"},
        {"Firefox", "firefox"},
        {"FIREFOX", "firefox"},
        {"chrome", "google-chrome"},
        {"Google Chrome", "google-chrome"},
        {"google-chrome", std::nullopt},
        {"chromium", "chromium"},
        {"safari", "safari"},
        {"\xE2\x84\xAA" "de-open", "kde-open"},  // KELVIN SIGN lowers to "k"
        {"G\xC4\xB0O", std::nullopt},            // U+0130 lowers to "i" + a combining dot
        {"firefox ", std::nullopt},
        {" firefox", std::nullopt},
        {"firefox\n", std::nullopt},
        {"fire\xEF\xAC\x80ox", std::nullopt},  // no folding of ligatures: lowering only
        {"", std::nullopt},
        {"Lynx", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program_for(c.with), c.program) << c.with;
    }
}

}  // namespace
}  // namespace kavri::shell_plugin
