#include "plugins/shell/program_table.h"

#include <gtest/gtest.h>

#include <string>


namespace kavri::shell_plugin {
namespace {

// One row per rule of the look-up, rather than the table row by row: the
// table is data, and a copy of it here would only repeat it. Which program a
// name starts is seen from outside by the end-to-end suites ("Safari" starts
// the safari of an absolute PATH folder).
TEST(ProgramTable, NamesMatchWholeAfterUnicodeLowering) {
    struct Case {
        std::string with;
        std::optional<std::string_view> program;
    } cases[] = {
        // A name is handed over as it is, in any letter case.
        {"firefox", "firefox"},
        {"Firefox", "firefox"},
        {"FIREFOX", "firefox"},
        {"xdg-open", "xdg-open"},
        // Chrome goes by two names and starts as google-chrome, a name that
        // is not itself accepted.
        {"chrome", "google-chrome"},
        {"Google Chrome", "google-chrome"},
        {"google-chrome", std::nullopt},
        // Unicode lowering, not ASCII only, and no folding beyond it.
        {"\xE2\x84\xAA" "de-open", "kde-open"},  // KELVIN SIGN lowers to "k"
        {"G\xC4\xB0O", std::nullopt},            // U+0130 lowers to "i" + a combining dot
        {"fire\xEF\xAC\x80ox", std::nullopt},    // no folding of ligatures: lowering only
        // Compared whole.
        {"firefox ", std::nullopt},
        {" firefox", std::nullopt},
        {"firefox\n", std::nullopt},
        {"", std::nullopt},
        {"Lynx", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program_for(c.with), c.program) << c.with;
    }
}

}  // namespace
}  // namespace kavri::shell_plugin
