// The ShellExecuteExW record of every way the Windows opener opens an
// address, checked member by member without Windows.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plugins/shell/shell_execute_record.h"

namespace kavri::shell_plugin {
namespace {

// An absent verb asks Windows for the default one. The size is that of SHELLEXECUTEINFOW in a
// 64-bit build, and the show value 1 is SW_SHOWNORMAL.
TEST(ShellExecuteRecord, DefaultHandlerGetsTheAddressAsTheFileAndNothingElse) {
    const std::optional<ShellExecuteRecord> record = default_handler_record("https://nalto.ch/?q=a b#top");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size, 112u);
    EXPECT_EQ(record->mask, 0x100u) << "SEE_MASK_NOASYNC alone";
    EXPECT_EQ(record->verb, std::nullopt);
    EXPECT_EQ(record->file, u"https://nalto.ch/?q=a b#top");
    EXPECT_EQ(record->parameters, std::nullopt);
    EXPECT_EQ(record->directory, std::nullopt);
    EXPECT_EQ(record->show, 1);
    EXPECT_EQ(record->class_name, std::nullopt);
}

TEST(ShellExecuteRecord, ProgramGetsTheAddressAsItsOneQuotedArgument) {
    // The spaces in this path need no quotes, because the program goes into the file member and
    // not into a command line.
    const std::u16string chrome = u"C:\\Program Files\\Google\\Chrome\\Application\\google-chrome.exe";
    const std::optional<ShellExecuteRecord> record = program_record(chrome, "https://nalto.ch/");
    ASSERT_TRUE(record);
    // Size, mask and show keep their defaults, so comparing whole records also proves that no
    // other member was set.
    ShellExecuteRecord expected;
    expected.file = chrome;
    expected.parameters = u"https://nalto.ch/";
    EXPECT_EQ(*record, expected);
    // Spaces in an accepted address would otherwise add options of their own.
    EXPECT_EQ(program_record(chrome, "https://ab -profile x")->parameters, u"\"https://ab -profile x\"");
    // Each inner quote gets a backslash; without it the first would end the argument and --x would
    // become an option.
    EXPECT_EQ(program_record(chrome, "https://ab\" --x \"y")->parameters, u"\"https://ab\\\" --x \\\"y\"");
    // An empty address is still written as a pair of quotes, so the program gets one empty
    // argument instead of none.
    EXPECT_EQ(program_record(chrome, "")->parameters, u"\"\"");
}

// The class name is filled in, but the mask bit that would make Windows use it stays clear.
TEST(ShellExecuteRecord, FolderFallbackExploresWithTheFolderClassLeftUnread) {
    const std::optional<ShellExecuteRecord> record = folder_fallback_record("C:\\Users\\me\\Documents");
    ASSERT_TRUE(record);
    ShellExecuteRecord expected;
    expected.verb = u"explore";
    expected.file = u"C:\\Users\\me\\Documents";
    expected.class_name = u"folder";
    EXPECT_EQ(*record, expected);
    EXPECT_EQ(record->mask & 0x1u, 0u) << "the class is left unread (no SEE_MASK_CLASSNAME), as the default verb lookup expects";
}

// The only change is from UTF-8 to UTF-16. The four bytes of U+1F600 become the surrogate pair
// D83D DE00, and an empty address gives a record with an empty file, not a missing record.
TEST(ShellExecuteRecord, TakesTheAddressUnchangedInUtf16) {
    struct Case {
        std::string path;
        std::u16string file;
    };
    const Case cases[] = {
        {" https://ab", u" https://ab"},  // no trimming
        {"https://ab%20c", u"https://ab%20c"},  // no decoding
        {"mailto:z\xC3\xBCrich@nalto.ch", u"mailto:z\u00FCrich@nalto.ch"},
        {"https://ab\n", u"https://ab\n"},
        {"https://\xF0\x9F\x98\x80x", std::u16string(u"https://") + char16_t(0xD83D) + char16_t(0xDE00) + u"x"},
        {"", u""},
    };
    for (const Case& c : cases) {
        const std::optional<ShellExecuteRecord> record = default_handler_record(c.path);
        ASSERT_TRUE(record) << c.path;
        EXPECT_EQ(record->file, c.file) << c.path;
    }
}

// Windows reads these members up to the first NUL, so a longer text would open something other
// than what was checked. Any of the three records is refused then.
TEST(ShellExecuteRecord, RefusesTextsThatWindowsWouldCutAtANul) {
    // The length is given because the constructor would otherwise stop at the NUL: 10 characters,
    // the NUL and 4 more make 15.
    const std::string with_nul("https://ab\0evil", 15);
    EXPECT_EQ(default_handler_record(with_nul), std::nullopt);
    EXPECT_EQ(folder_fallback_record(with_nul), std::nullopt);
    EXPECT_EQ(program_record(u"C:\\Windows\\firefox.exe", with_nul), std::nullopt);
    // Here the NUL is in the program's path and the address is plain, so both inputs have to be
    // checked.
    EXPECT_EQ(program_record(std::u16string(u"C:\\a.exe\0b", 10), "https://ab"), std::nullopt);
    // 87 is Windows' ERROR_INVALID_PARAMETER.
    EXPECT_EQ(invalid_parameter_error, 87u);
}

}  // namespace
}  // namespace kavri::shell_plugin
