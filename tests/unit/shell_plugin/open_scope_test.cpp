/*
 * Checks how the plugin's settings become a pattern and which addresses that pattern lets through.
 * from_settings takes a pointer to the JSON text, null for none, and gives either a scope or an
 * error that stops the start-up. The scope then answers allows for single addresses, and
 * scope_refusal turns its pattern into the text a refused caller gets.
 */
#include "plugins/shell/open_scope.h"

#include <gtest/gtest.h>

#include <string>

namespace kavri::shell_plugin {
namespace {

TEST(OpenScope, TheDefaultPatternAllowsMailPhoneAndWebAddressesOnly) {
    const Result<OpenScope> scope = OpenScope::from_settings(nullptr);
    ASSERT_TRUE(scope.ok());
    EXPECT_EQ(scope.value().pattern_text(), R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
    EXPECT_EQ(scope.value().pattern_text().size(), 42u);
    struct Case {
        std::string address;
        bool allowed;
    } cases[] = {
        {"https://nalto.ch/naltokavri?utm_source=naltokavri&utm_medium=app", true},
        {"https://ab", true},
        {"https://a", false},  // one more character must follow the word character
        {"http://ab", true},
        {"mailto:someone@example.com", true},
        {"mailto:a", false},
        {"tel:0441234567", true},
        {"tel:12", true},
        {"tel:1", false},
        {"tel:+41441234567", false},  // "+" is not a word character
        {"HTTPS://nalto.ch", false},  // case-sensitive
        {"Https://nalto.ch", false},
        {"MAILTO:someone@example.com", false},
        {"ftp://files.example/x", false},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"", false},
        {" https://nalto.ch", false},
        {"https:// nalto.ch", false},
        {"https://ab\nmore", true},  // only the beginning is looked at
        {"https://a\n", false},      // the dot does not take a line feed
        {"https://a\nb", false},
        {"https://a\rb", true},      // but it takes a carriage return
        {"https://\xC3\xA9t\xC3\xA9.ch", true},  // é is a Unicode word character
        {"https://\xC3\xA9", false},
        {"https://\xE4\xBE\x8B\xE5\xAD\x90", true},  // CJK letters
        {"https://\xCC\x81x", true},                 // a combining mark counts as a word character
        {"https://_x", true},                        // connector punctuation
        {"https://\xE2\x80\xBFx", true},             // U+203F undertie, connector punctuation
        {"https://-x", false},
        {"https://\xC2\xA0x", false},  // no-break space
        {"https://ab\xFF", false},     // not UTF-8: never matches
        {std::string("https://a\0b", 11), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scope.value().allows(c.address), c.allowed) << c.address;
    }
}

TEST(OpenScope, TheSettingChoosesThePattern) {
    struct Case {
        // JSON inside a raw literal: the doubled backslash is JSON's escape, so \\w here reaches
        // the pattern as \w.
        std::string settings;
        std::string pattern;  // empty: start-up fails
        std::string address;
        bool allowed;
    } cases[] = {
        {R"({})", R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)", "https://ab", true},
        {R"({"open":true})", R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)", "https://ab", true},
        {R"({"open":false})", "(?!)", "https://ab", false},
        {R"({"open":false})", "(?!)", "", false},
        {R"({"open":"https://nalto\\.ch/.*"})", R"(^https://nalto\.ch/.*$)", "https://nalto.ch/x", true},
        {R"({"open":"https://nalto\\.ch/.*"})", R"(^https://nalto\.ch/.*$)", "xhttps://nalto.ch/x", false},
        {R"({"open":"https://nalto\\.ch/"})", R"(^https://nalto\.ch/$)", "https://nalto.ch/more", false},
        {R"({"open":""})", "^$", "", true},
        // \w is Unicode's word character wherever the pattern uses it.
        {R"({"open":"[\\w.]+"})", R"(^[\w.]+$)", "e\xCC\x81.\xE2\x80\xBF", true},
        {R"({"open":"[\\w.]+"})", R"(^[\w.]+$)", "a-b", false},
        {R"({"open":"[]\\w]+"})", R"(^[]\w]+$)", "]x\xCC\x81", true},
        {R"({"open":"[^\\w]+"})", R"(^[^\w]+$)", "-+", true},
        {R"({"open":"[^\\w]+"})", R"(^[^\w]+$)", "-\xCC\x81", false},
        {R"({"open":"[[:digit:]\\w]+"})", R"(^[[:digit:]\w]+$)", "1\xE2\x80\xBF", true},
        {R"({"open":"\\W\\w"})", R"(^\W\w$)", "-\xCC\x81", true},
        {R"({"open":"\\W\\w"})", R"(^\W\w$)", "\xCC\x81-", false},
        {R"({"open":"\\Q\\w\\E"})", R"(^\Q\w\E$)", "\\w", true},
        {R"({"open":"\\Q\\w\\E"})", R"(^\Q\w\E$)", "a", false},
        {R"({"open":"\\\\w"})", R"(^\\w$)", "\\w", true},
        {R"({"open":"\\d\\w"})", R"(^\d\w$)", "1\xC2\xB2", false},  // superscript two is a number, not a word character
    };
    // A \w between \Q and \E, or the w after an escaped backslash, is plain text and must not be
    // widened to Unicode's word characters. In a bracket, a ] that comes first is a member and
    // does not close the set.
    for (const Case& c : cases) {
        const std::string settings = c.settings;
        const Result<OpenScope> scope = OpenScope::from_settings(&settings);
        // The value may be read only after this check, as a failed result holds an error instead.
        ASSERT_TRUE(scope.ok()) << c.settings;
        // The text shown is the setting as written plus its anchors; the Unicode meaning of \w
        // leaves no trace in it.
        EXPECT_EQ(scope.value().pattern_text(), c.pattern) << c.settings;
        EXPECT_EQ(scope.value().allows(c.address), c.allowed) << c.settings << " " << c.address;
    }
}

// The error quotes the pattern with its anchors, which is the form that was compiled.
TEST(OpenScope, APatternThatDoesNotCompileStopsTheStartUp) {
    const std::string settings = R"({"open":"https://(unclosed"})";
    const Result<OpenScope> scope = OpenScope::from_settings(&settings);
    ASSERT_FALSE(scope.ok());
    EXPECT_EQ(scope.error().description, "invalid regex ^https://(unclosed$: missing closing parenthesis");

    // A number for `open`, a list in place of the object, and text that is not JSON. Each has to
    // fail rather than fall back to the default; the wording is left open.
    for (const char* wrong : {R"({"open":5})", "[]", "not json"}) {
        const std::string text = wrong;
        EXPECT_FALSE(OpenScope::from_settings(&text).ok()) << wrong;
    }
}

// The pattern is quoted in full, so a refused caller can tell the default scope from the one that
// refuses everything.
TEST(OpenScope, TheRefusalNamesThePattern) {
    EXPECT_EQ(scope_refusal(OpenScope::from_settings(nullptr).value()),
              R"(Scoped command argument at position 0 was found, but failed regex validation ^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
    EXPECT_EQ(scope_refusal(OpenScope::refusing_everything()),
              "Scoped command argument at position 0 was found, but failed regex validation (?!)");
}

}  // namespace
}  // namespace kavri::shell_plugin
