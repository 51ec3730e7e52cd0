// Where the Windows opener looks for a program of the program table: never
// in the working folder, only at "<name>.exe" files in absolute folders.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plugins/shell/program_search.h"

namespace kavri::shell_plugin {
namespace {

// The third argument is a PATH text, split at semicolons. Of its nine entries only three absolute
// folders besides system32 survive: ".", the empty entry, "bin", "D:relative" and "\rooted" drop
// out without a candidate. The quotes around the Firefox folder are taken off, and a folder that
// already ends in a slash of either kind gets no second one, so C:/Tools/ gives
// C:/Tools/firefox.exe.
TEST(ProgramSearch, LooksInTheWindowsFoldersThenInTheAbsoluteFoldersOfPath) {
    const std::vector<std::u16string> candidates = program_file_candidates(
        u"firefox", u"C:\\Windows", u"C:\\Windows\\system32",
        u"C:\\Windows\\system32;.;;bin;\"C:\\Program Files\\Mozilla Firefox\";\\\\server\\tools\\;D:relative;\\rooted;"
        u"C:/Tools/");
    // Comparing whole vectors fixes the order as well as the contents. system32 comes twice, once
    // as the system folder and once from PATH, because duplicates are kept.
    EXPECT_EQ(candidates, (std::vector<std::u16string>{
                              u"C:\\Windows\\firefox.exe",
                              u"C:\\Windows\\system32\\firefox.exe",
                              u"C:\\Windows\\system32\\firefox.exe",
                              u"C:\\Program Files\\Mozilla Firefox\\firefox.exe",
                              u"\\\\server\\tools\\firefox.exe",
                              u"C:/Tools/firefox.exe",
                          }));
}

TEST(ProgramSearch, NeverTheWorkingFolder) {
    // Every candidate is absolute, whatever PATH lists: "." and relative
    // entries would be read against the working folder.
    for (const std::u16string_view path : {u".", u".\\", u"bin", u"", u";;", u"D:", u"D:x", u"\\x"}) {
        // With both Windows folders empty, a candidate could come only from PATH, so one pass
        // through this loop body is already a failure.
        for (const std::u16string& candidate : program_file_candidates(u"gio", u"", u"", path)) {
            ADD_FAILURE() << std::string(candidate.begin(), candidate.end());
        }
    }
    // The Windows folder has to be absolute too; it gets no exemption from the rule for PATH
    // entries.
    EXPECT_TRUE(program_file_candidates(u"gio", u"relative", u"", u"").empty());
}

TEST(ProgramSearch, OnlyAPlainNameIsLookedFor) {
    for (const std::u16string_view name :
         {u"", u".", u"..", u"..\\evil", u"a/b", u"C:evil", u"\"x\"", u"x*", u"x?", u"a|b", u"<a>"}) {
        EXPECT_FALSE(is_plain_file_name(name)) << std::string(name.begin(), name.end());
        // All three folders are absolute here, so only the name can be the reason for the empty
        // list.
        EXPECT_TRUE(program_file_candidates(name, u"C:\\Windows", u"C:\\Windows\\system32", u"C:\\bin").empty());
    }
    for (const std::u16string_view name : {u"google-chrome", u"xdg-open", u"firefox", u"open"}) {
        EXPECT_TRUE(is_plain_file_name(name));
    }
}

TEST(ProgramSearch, AppPathsNameTheProgramByAnAbsolutePath) {
    EXPECT_EQ(app_paths_key(u"firefox"), u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\firefox.exe");
    struct Case {
        std::u16string value;
        std::optional<std::u16string> program;
    };
    // Quotes around the value are removed before the test for an absolute path, so a quoted bare
    // name is refused just like an unquoted one.
    const Case cases[] = {
        {u"C:\\Program Files\\Mozilla Firefox\\firefox.exe", u"C:\\Program Files\\Mozilla Firefox\\firefox.exe"},
        {u"\"C:\\Program Files\\Google\\Chrome\\chrome.exe\"", u"C:\\Program Files\\Google\\Chrome\\chrome.exe"},
        {u"firefox.exe", std::nullopt},
        {u"\"firefox.exe\"", std::nullopt},
        {u"", std::nullopt},
        {u"\\firefox.exe", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(app_paths_program(c.value), c.program);
}

TEST(ProgramSearch, AbsolutePathsAreDriveRootedOrNetworkPaths) {
    for (const std::u16string_view path : {u"C:\\x", u"c:/x", u"\\\\server\\share", u"\\\\?\\C:\\x"}) {
        EXPECT_TRUE(is_absolute_windows_path(path)) << std::string(path.begin(), path.end());
    }
    // "C:x" depends on the current folder of drive C and "\x" on the current drive. Three leading
    // backslashes leave the server name empty, and a drive must be a letter, which rules out
    // "1:\x".
    for (const std::u16string_view path : {u"C:x", u"x", u"\\x", u"/x", u"\\\\\\x", u"1:\\x", u""}) {
        EXPECT_FALSE(is_absolute_windows_path(path)) << std::string(path.begin(), path.end());
    }
}

}  // namespace
}  // namespace kavri::shell_plugin
