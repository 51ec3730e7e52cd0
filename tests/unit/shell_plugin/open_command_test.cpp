/*
 * Runs the open command against an opener that records its targets instead of starting anything,
 * so a refusal can be checked together with the fact that nothing was opened. A payload travels as
 * CommandArguments into run_open_command, which reads the path, then the program name, then tests
 * the path against the OpenScope, and only after that calls the opener. The reply is either a null
 * answer or a refusal text, and these texts are compared to the letter. The last test takes the
 * same route through the assembled plugin, where initialize sets the scope that a later prepare
 * uses and carry_out does the opening.
 */
#include "plugins/shell/open_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/shell/shell_plugin.h"
#include "shell/bridge/command_bridge.h"

namespace kavri::shell_plugin {
namespace {

using shell::bridge::BytesPayload;
using shell::bridge::CommandArguments;
using shell::bridge::CommandPayload;

// Records what it was asked to open; fails when told to.
class RecordingOpener final : public Opener {
public:
    // The target is recorded before the failure is returned, so a failed attempt also counts as
    // opened.
    std::optional<OpenFailure> open(const OpenTarget& target) const override {
        opened.push_back(target);
        return failure;
    }
    // Mutable because open is const and still has to record.
    mutable std::vector<OpenTarget> opened;
    // Empty means that opening succeeds; a test sets it before running the command.
    std::optional<OpenFailure> failure;
};

const std::string pattern = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";
const std::string scope_text = "Scoped command argument at position 0 was found, but failed regex validation " + pattern;
// The prefix names the argument that failed, which is how the rows below tell the order of the
// checks.
const std::string frame_path = "invalid args `path` for command `open`: ";
const std::string frame_with = "invalid args `with` for command `open`: ";

TEST(OpenCommand, ArgumentsProgramAndScopeInThatOrder) {
    // Null settings give the default scope, not one that refuses.
    const OpenScope scope = OpenScope::from_settings(nullptr).value();
    struct Case {
        CommandPayload payload;
        std::string refusal;  // empty: opened
        // What the opener must be given. A missing `with` and a null one both mean no program;
        // refused rows leave it unset and it is not compared.
        std::optional<std::string> program;
    } cases[] = {
        {nlohmann::json({{"path", "https://ab"}}), "", std::nullopt},
        {nlohmann::json({{"path", "https://ab"}, {"with", nullptr}}), "", std::nullopt},
        {nlohmann::json({{"path", "https://ab"}, {"with", "Firefox"}}), "", "firefox"},
        {nlohmann::json({{"path", "https://ab"}, {"with", "Google Chrome"}}), "", "google-chrome"},
        {nlohmann::json({{"path", "https://ab"}, {"with", "chrome"}}), "", "google-chrome"},
        {nlohmann::json::object(), frame_path + "command open missing required key path", std::nullopt},
        {BytesPayload{{104, 116}}, frame_path + "command open expected a value for key path but the IPC call used a bytes payload", std::nullopt},
        {nlohmann::json({{"path", 5}}), frame_path + "[json.exception.type_error.302] type must be string, but is number", std::nullopt},
        // `path` is read before `with`.
        {nlohmann::json({{"path", 5}, {"with", 5}}), frame_path + "[json.exception.type_error.302] type must be string, but is number", std::nullopt},
        {nlohmann::json({{"with", "Lynx"}}), frame_path + "command open missing required key path", std::nullopt},
        {nlohmann::json({{"path", "https://ab"}, {"with", 5}}), frame_with + "[json.exception.type_error.302] type must be string, but is number", std::nullopt},
        {nlohmann::json({{"path", "https://ab"}, {"with", "Lynx"}}), frame_with + "unknown program Lynx", std::nullopt},
        {nlohmann::json({{"path", "https://ab"}, {"with", "FireFox 2"}}), frame_with + "unknown program FireFox 2", std::nullopt},
        // The program is checked before the scope.
        {nlohmann::json({{"path", "ftp://x"}, {"with", "Lynx"}}), frame_with + "unknown program Lynx", std::nullopt},
        {nlohmann::json({{"path", "ftp://files.example"}}), scope_text, std::nullopt},
        {nlohmann::json({{"path", "https://a"}, {"with", "firefox"}}), scope_text, std::nullopt},
        {nlohmann::json({{"path", ""}}), scope_text, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new opener for each row, so the counts below belong to that row alone.
        RecordingOpener opener;
        const shell::bridge::CommandReply reply = run_open_command(CommandArguments("open", c.payload), scope, opener);
        if (c.refusal.empty()) {
            // An assertion rather than an expectation: it ends the test before the answer of a
            // refused reply is read.
            ASSERT_FALSE(reply.refused()) << reply.refusal_text();
            EXPECT_TRUE(reply.answer_value().is_null());
            ASSERT_EQ(opener.opened.size(), 1u);
            // A fixed text is enough, because every row that opens sends this same address.
            EXPECT_EQ(opener.opened[0].path, "https://ab");
            EXPECT_EQ(opener.opened[0].program, c.program);
        } else {
            EXPECT_EQ(reply.refusal_text(), c.refusal);
            EXPECT_TRUE(opener.opened.empty()) << c.refusal;
        }
    }
}

TEST(OpenCommand, ThePathIsOpenedExactlyAsSent) {
    const OpenScope scope = OpenScope::from_settings(nullptr).value();
    for (const std::string path : {"https://ab\nmore", "https://nalto.ch/a%20b?x=1#f", "mailto:a%40b", "tel:12 34 "}) {
        RecordingOpener opener;
        ASSERT_FALSE(run_open_command(CommandArguments("open", nlohmann::json({{"path", path}})), scope, opener).refused());
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0].path, path);
    }
}

// The pattern (?!) is an empty negative lookahead, which fails at every position, so even an
// address that the default scope accepts is refused.
TEST(OpenCommand, WithoutAScopeEveryAddressIsRefused) {
    const OpenScope none = OpenScope::refusing_everything();
    RecordingOpener opener;
    EXPECT_EQ(run_open_command(CommandArguments("open", nlohmann::json({{"path", "https://nalto.ch"}})), none, opener)
                  .refusal_text(),
              "Scoped command argument at position 0 was found, but failed regex validation (?!)");
    EXPECT_TRUE(opener.opened.empty());
}

// The number is added as "(os error N)" only when the failure has one; the last row has none and
// its text ends after the message.
TEST(OpenCommand, TheSystemsFailureIsPassedOnWithItsNumber) {
    const OpenScope scope = OpenScope::from_settings(nullptr).value();
    struct Case {
        OpenFailure failure;
        std::string refusal;
    } cases[] = {
        {{"Operation not supported", 95}, "Scoped shell IO error: Operation not supported (os error 95)"},
        {{"No such file or directory", 2}, "Scoped shell IO error: No such file or directory (os error 2)"},
        {{"No application is associated with the specified file for this operation.", 1155},
         "Scoped shell IO error: No application is associated with the specified file for this operation. (os error 1155)"},
        {{"Failed to fork", std::nullopt}, "Scoped shell IO error: Failed to fork"},
    };
    for (const Case& c : cases) {
        RecordingOpener opener;
        // Must be set before the run, since open returns it during the call.
        opener.failure = c.failure;
        // "tel:12" passes the default scope (\w+ takes the 1, .+ the 2), so the refusal can only
        // come from the opener.
        EXPECT_EQ(run_open_command(CommandArguments("open", nlohmann::json({{"path", "tel:12"}})), scope, opener)
                      .refusal_text(),
                  c.refusal);
    }
}

TEST(ShellPlugin, InitializeBuildsTheScopeFromTheSettings) {
    // Shared with the plugin, so the test can look at what the plugin opened.
    auto opener = std::make_shared<RecordingOpener>();
    const shell::bridge::Plugin plugin = make_shell_plugin(opener);
    EXPECT_EQ(plugin.name, "shell");
    EXPECT_EQ(plugin.commands, (std::vector<std::string>{"open"}));
    EXPECT_NE(plugin.page_script.find("\"_blank\""), std::string::npos);
    EXPECT_NE(plugin.page_script.find(R"(window.HostBridge.invoke("plugin:shell|open", { path: address }))"),
              std::string::npos);

    // False builds the scope that refuses everything, seen below by the same (?!) in the refusal.
    const std::string refuse_all = R"({"open":false})";
    ASSERT_TRUE(plugin.initialize(&refuse_all).ok());
    const nlohmann::json record = {{"path", "https://nalto.ch"}};
    // A refusal found while preparing also comes out through carry_out, so both outcomes are read
    // in the same way.
    EXPECT_EQ(shell::bridge::carry_out(plugin.prepare("open", CommandArguments("open", record))).refusal_text(),
              "Scoped command argument at position 0 was found, but failed regex validation (?!)");

    // A second initialize on the same plugin replaces the scope: the record that was just refused
    // is now accepted.
    ASSERT_TRUE(plugin.initialize(nullptr).ok());
    // The checks leave the opener's part as work for a worker; nothing is
    // opened until it runs.
    shell::bridge::PreparedCommand prepared = plugin.prepare("open", CommandArguments("open", record));
    ASSERT_TRUE(std::holds_alternative<shell::bridge::CommandWork>(prepared));
    EXPECT_TRUE(opener->opened.empty());
    // The prepared command is given away here and must not be used again.
    EXPECT_FALSE(shell::bridge::carry_out(std::move(prepared)).refused());
    EXPECT_EQ(opener->opened.size(), 1u);

    // A pattern from the settings is put between ^ and $ before it is compiled, as the "^($" in
    // the error shows. It therefore has to match the whole address, unlike the default pattern.
    // One that does not compile makes initialize fail.
    const std::string broken = R"({"open":"("})";
    const Result<Done> failed = plugin.initialize(&broken);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().description, "invalid regex ^($: missing closing parenthesis");
}

}  // namespace
}  // namespace kavri::shell_plugin
