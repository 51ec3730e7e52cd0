#include "text/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace kavri::text {
namespace {

TEST(Utf16, ConvertsEveryEncodedLengthBothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"https://nalto.ch/", u"https://nalto.ch/"},
        {"caf\xC3\xA9", u"caf\u00E9"},                           // two bytes
        {"\xE2\x82\xAC 5", u"\u20AC 5"},                          // three bytes
        {"\xF0\x9F\x98\x80", std::u16string{0xD83D, 0xDE00}},     // four bytes: a surrogate pair
        {"a\xF4\x8F\xBF\xBFz", std::u16string{u'a', 0xDBFF, 0xDFFF, u'z'}},  // the last code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16_to_utf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, ReplacesWhatIsNotWellFormed) {
    // One U+FFFD per maximal ill-formed subpart, as the page's decoder does.
    EXPECT_EQ(utf8_to_utf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(utf8_to_utf16("\xE2\x82"), u"\uFFFD");
    EXPECT_EQ(utf8_to_utf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
    EXPECT_EQ(utf8_to_utf16("\xC0\xAF"), u"\uFFFD\uFFFD");            // an overlong form
    // Unpaired surrogates on the way back.
    EXPECT_EQ(utf16_to_utf8(std::u16string{u'x', 0xD800}), "x\xEF\xBF\xBD");
    EXPECT_EQ(utf16_to_utf8(std::u16string{0xDC00, u'y'}), "\xEF\xBF\xBDy");
    EXPECT_EQ(utf16_to_utf8(std::u16string{0xD800, 0xD800, 0xDC00}), "\xEF\xBF\xBD\xF0\x90\x80\x80");
}

}  // namespace
}  // namespace kavri::text
