// The quoting of the one argument that a program of the program table gets:
// read back by both of Windows' argument parsers, written here from their
// documented rules, every argument comes back unchanged and alone. Under
// wine the real CommandLineToArgvW reads it back as well.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/shell/command_line.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace kavri::shell_plugin {
namespace {

enum class Parser { c_runtime, command_line_to_argv };

// The arguments after the program name. Outside quotes spaces and tabs end
// an argument; 2n backslashes before a quote give n and the quote switches
// quoting; 2n+1 give n and a literal quote; other backslashes are plain.
// Inside quotes, "" gives a literal quote: the C runtime stays in quotes,
// CommandLineToArgvW leaves them.
std::vector<std::u16string> parse(std::u16string_view line, Parser parser) {
    std::vector<std::u16string> arguments;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && (line[at] == u' ' || line[at] == u'\t')) ++at;
        if (at == line.size()) return arguments;
        std::u16string argument;
        bool quoted = false;
        while (at < line.size() && (quoted || (line[at] != u' ' && line[at] != u'\t'))) {
            if (line[at] == u'\\') {
                std::size_t run = 0;
                while (at < line.size() && line[at] == u'\\') ++run, ++at;
                if (at < line.size() && line[at] == u'"') {
                    argument.append(run / 2, u'\\');
                    if (run % 2 == 1) {
                        argument += u'"';
                        ++at;
                    }
                } else {
                    argument.append(run, u'\\');
                }
                continue;
            }
            if (line[at] == u'"') {
                if (quoted && at + 1 < line.size() && line[at + 1] == u'"') {
                    argument += u'"';
                    at += 2;
                    if (parser == Parser::command_line_to_argv) quoted = false;
                } else {
                    quoted = !quoted;
                    ++at;
                }
                continue;
            }
            argument += line[at++];
        }
        arguments.push_back(argument);
    }
}

const std::u16string awkward[] = {
    u"",
    u"https://ab",
    u"https://ab -profile x",
    u"https://ab\t--new-window",
    u"https://ab\n-x",
    u"https://ab\v-x",
    u"https://ab\" --x \"y",
    u"a\"b\"\" c d",
    u"ends in a backslash\\",
    u"C:\\Program Files\\x\\",
    u"\\\\server\\share\\",
    u"\\\"",
    u"\\\\\" -x",
    u"\"",
    u"\"\"",
    u"mailto:z\u00FCrich@nalto.ch",
    u"^&|<>()@%",
};

TEST(CommandLine, EveryArgumentComesBackAloneAndUnchangedFromBothParsers) {
    for (const std::u16string& argument : awkward) {
        const std::u16string quoted = quote_command_line_argument(argument);
        for (const Parser parser : {Parser::c_runtime, Parser::command_line_to_argv}) {
            const std::vector<std::u16string> read = parse(quoted, parser);
            ASSERT_EQ(read.size(), 1u) << std::string(quoted.begin(), quoted.end());
            EXPECT_EQ(read[0], argument) << std::string(quoted.begin(), quoted.end());
        }
    }
}

TEST(CommandLine, WritesPlainArgumentsAsTheyAreAndQuotesTheRest) {
    struct Case {
        std::u16string argument;
        std::u16string written;
    };
    const Case cases[] = {
        {u"https://nalto.ch/naltokavri?utm_source=naltokavri", u"https://nalto.ch/naltokavri?utm_source=naltokavri"},
        {u"C:\\a\\b\\", u"C:\\a\\b\\"},  // no quotes, so the backslashes stay as they are
        {u"", u"\"\""},
        {u"https://ab -profile x", u"\"https://ab -profile x\""},
        {u"a\"b", u"\"a\\\"b\""},
        {u"a b\\", u"\"a b\\\\\""},
        {u"a\\\"b", u"\"a\\\\\\\"b\""},
        {u"a\\b c", u"\"a\\b c\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quote_command_line_argument(c.argument), c.written);
}

TEST(CommandLine, TheParsersHereDifferWhereWindowsOwnDo) {
    // The example of the C runtime's documentation, which CommandLineToArgvW
    // reads as three arguments: the reason the quoting never writes "".
    EXPECT_EQ(parse(u"a\"b\"\" c d", Parser::c_runtime), (std::vector<std::u16string>{u"ab\" c d"}));
    EXPECT_EQ(parse(u"a\"b\"\" c d", Parser::command_line_to_argv), (std::vector<std::u16string>{u"ab\"", u"c", u"d"}));
    EXPECT_EQ(parse(u"https://ab -profile x", Parser::c_runtime),
              (std::vector<std::u16string>{u"https://ab", u"-profile", u"x"}));
}

#ifdef _WIN32
TEST(CommandLine, WindowsOwnParserReadsEveryArgumentBack) {
    for (const std::u16string& argument : awkward) {
        const std::u16string line = u"C:\\Windows\\program.exe " + quote_command_line_argument(argument);
        int count = 0;
        LPWSTR* read = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line.c_str()), &count);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(count, 2) << std::string(line.begin(), line.end());
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(read[1])), argument);
        LocalFree(read);
    }
}
#endif

}  // namespace
}  // namespace kavri::shell_plugin
