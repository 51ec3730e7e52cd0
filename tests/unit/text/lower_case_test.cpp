#include "text/lower_case.h"

#include <gtest/gtest.h>

#include <string>

namespace kavri::text {
namespace {

TEST(LowerCase, FullUnicodeMappingKeepingWhatIsNotUtf8) {
    struct Case {
        std::string text, lowered;
    } cases[] = {
        {"ABC xyz 09-_", "abc xyz 09-_"},
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
        {"\xE2\x84\xAA", "k"},                                      // KELVIN SIGN
        {"\xE2\x84\xAB", "\xC3\xA5"},                               // ANGSTROM SIGN
        {"\xC4\xB0", "i\xCC\x87"},                                  // U+0130
        {"\xC3\x9F", "\xC3\x9F"},                                   // ß has no lower-case change
        {"\xCE\xA3", "\xCF\x83"},                                   // Σ
        {"\xD0\x96", "\xD0\xB6"},                                   // Ж
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                   // DESERET CAPITAL LONG I (4 bytes)
        {"\xC4\x80\xC4\x81", "\xC4\x81\xC4\x81"},                   // a step-2 range: Ā and ā
        {"A\xFF" "B", "a\xFF" "b"},                                 // not UTF-8: kept
        {"\xC3", "\xC3"},                                           // cut short: kept
        {"\xED\xA0\x80", "\xED\xA0\x80"},                           // a surrogate: kept
        {"\xC0\x81", "\xC0\x81"},                                   // overlong: kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_lower_case(c.text), c.lowered) << c.text;
    }
}

}  // namespace
}  // namespace kavri::text
