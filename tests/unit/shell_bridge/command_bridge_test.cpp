/*
 * Checks the path of a command from the page's message to its reply. The message is bounded and
 * parsed, the grant compares its identifier and caller with the entries, the plugin's prepare
 * checks the arguments and returns a refusal or work, and running that work gives the answer.
 * CommandBridge::handle_message is tested over the whole path, CommandGate::receive up to the
 * prepared work and with the rate limit applied. Refusal texts are compared word for word, so
 * rewording one means changing its cases here.
 */
#include "shell/bridge/command_bridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "shell/app_origin.h"
#include "shell/bridge/bridge_message.h"
#include "shell/bridge/command_gate.h"
#include "shell/bridge/command_identifier.h"
#include "shell/bridge/command_rate_limit.h"

namespace kavri::shell::bridge {
namespace {

// The origin is the platform's own (kavri://localhost here, http://kavri.localhost
// in the Windows build), so the cases are written against it.
const std::string origin(application_origin);
// Holds the window label, the web view label and the page address, in that order. It must stay
// below origin: the two are initialised in the order they are written, and this one reads the
// other.
const CommandCaller main_page{"main", "main", origin + "/index.html"};

// The prefix is required and its case counts. Only the first bar splits, so plugin:a|b|c gives a
// and b|c, and an empty name on either side of the bar still parses.
TEST(CommandIdentifier, PluginAndCommandSplitAtTheFirstBar) {
    struct Case {
        std::string identifier;
        std::optional<CommandIdentifier> parsed;
    } cases[] = {
        {"plugin:shell|open", CommandIdentifier{"shell", "open"}},
        {"plugin:shell|stdin_write", CommandIdentifier{"shell", "stdin_write"}},
        {"plugin:a|b|c", CommandIdentifier{"a", "b|c"}},
        {"plugin:|", CommandIdentifier{"", ""}},
        {"plugin:shell", std::nullopt},
        {"shell|open", std::nullopt},
        {"Plugin:shell|open", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const Result<CommandIdentifier> parsed = parse_command_identifier(c.identifier);
        if (c.parsed) {
            ASSERT_TRUE(parsed.ok()) << c.identifier;
            EXPECT_EQ(parsed.value(), *c.parsed) << c.identifier;
        } else {
            ASSERT_FALSE(parsed.ok()) << c.identifier;
            // The refusal repeats the identifier as it came; an empty one leaves two spaces in a
            // row in the text.
            EXPECT_EQ(parsed.error().description, "command " + c.identifier + " not found");
        }
    }
}

// Building and parsing undo each other for these parts. A bar inside the plugin name would not
// survive the round trip, since parsing splits at the first one.
TEST(CommandIdentifier, BuiltAsThePageWritesItAndReadBackUnchanged) {
    struct Case {
        CommandIdentifier parts;
        std::string identifier;
    } cases[] = {
        {{"shell", "open"}, "plugin:shell|open"},
        {{"shell", "stdin_write"}, "plugin:shell|stdin_write"},
        {{"shell", ""}, "plugin:shell|"},
        {{"", ""}, "plugin:|"},
    };
    for (const Case& c : cases) {
        const std::string built = make_command_identifier(c.parts.plugin, c.parts.command);
        EXPECT_EQ(built, c.identifier);
        const Result<CommandIdentifier> parsed = parse_command_identifier(built);
        ASSERT_TRUE(parsed.ok()) << built;
        EXPECT_EQ(parsed.value(), c.parts) << built;
    }
}

// An entry applies to a local page when the window label matches one of its first patterns or the
// web view label one of its second. With tool-* and view-?, window x is let in by web view view-1
// alone, but not by view-12, since ? takes exactly one character.
TEST(PermissionGrant, AnEntryNeedsTheOriginAndAWindowOrWebViewLabel) {
    // An empty pattern list matches no label: window main2 with web view main stays refused for
    // open, because that entry lists only a window.
    const PermissionGrant grant({
        {"plugin:shell|open", {GrantEntry{ExecutionContext::local, {"main"}, {}}}},
        {"plugin:demo|both", {GrantEntry{ExecutionContext::local, {"tool-*"}, {"view-?"}}}},
    });
    // The origin has to match as a whole and not as a prefix, so origin followed by .evil/ is
    // refused. Identifiers are compared exactly: a trailing space or capitals lose the grant.
    struct Case {
        std::string identifier;
        CommandCaller caller;
        bool allowed;
    } cases[] = {
        {"plugin:shell|open", main_page, true},
        {"plugin:shell|open", {"main", "main", origin + "/"}, true},
        {"plugin:shell|open", {"main", "other", origin + "/index.html#x"}, true},
        {"plugin:shell|open", {"Main", "main", origin + "/index.html"}, false},
        {"plugin:shell|open", {"main2", "main", origin + "/index.html"}, false},
        {"plugin:shell|open", {"", "main", origin + "/index.html"}, false},
        {"plugin:shell|open", {"main", "main", "data:text/html,hi"}, false},
        {"plugin:shell|open", {"main", "main", "about:blank"}, false},
        {"plugin:shell|open", {"main", "main", "https://nalto.ch/"}, false},
        {"plugin:shell|open", {"main", "main", origin + ".evil/"}, false},
        {"plugin:shell|open", {"main", "main", ""}, false},
        {"plugin:shell|execute", main_page, false},
        {"plugin:shell|open ", main_page, false},
        {"PLUGIN:SHELL|OPEN", main_page, false},
        {"plugin:demo|both", {"tool-1", "x", origin + "/"}, true},
        {"plugin:demo|both", {"x", "view-1", origin + "/"}, true},
        {"plugin:demo|both", {"x", "view-12", origin + "/"}, false},
        {"plugin:demo|both", {"tool-1", "view-1", "https://example.com/"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grant.allows(c.identifier, c.caller), c.allowed)
            << c.identifier << " " << c.caller.window_label << " " << c.caller.web_view_label << " "
            << c.caller.page_address;
    }
}

TEST(PermissionGrant, LabelPatternsAreGlobsOverTheWholeLabel) {
    // A star may stand for nothing, a question mark may not. a*b*c matches axxbyyc but not axxbyy,
    // because the label must end in the c, and an empty pattern matches an empty label but not x.
    struct Case {
        std::string pattern, label;
        bool matches;
    } cases[] = {
        {"main", "main", true},     {"main", "mainx", false},  {"main", "xmain", false}, {"main", "", false},
        {"*", "", true},            {"*", "anything", true},   {"m*n", "main", true},    {"m*n", "mai", false},
        {"?ain", "main", true},     {"?ain", "ain", false},    {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxbyy", false},
        {"**", "x", true},          {"", "", true},            {"", "x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches_label_pattern(c.pattern, c.label), c.matches) << c.pattern << " " << c.label;
    }
}

TEST(BridgeMessage, OnlyTheBridgeScriptsFormIsRead) {
    // The payload is a variant: args arrive as JSON, bytes as a BytesPayload. Reading the wrong
    // alternative with std::get throws, so these lines check the kind as well as the content.
    const Result<BridgeMessage> record = read_bridge_message(R"({"command":"plugin:shell|open","args":{"path":"x"}})");
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record.value().identifier, "plugin:shell|open");
    EXPECT_EQ(std::get<nlohmann::json>(record.value().payload), nlohmann::json({{"path", "x"}}));

    // 0 and 255 are the ends of what a byte holds; 256, -1 and 1.5 are refused further down
    // instead of being wrapped or cut.
    const Result<BridgeMessage> bytes = read_bridge_message(R"({"command":"c","bytes":[0,255,7]})");
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(std::get<BytesPayload>(bytes.value().payload).bytes, (std::vector<std::uint8_t>{0, 255, 7}));

    // Left-out args become JSON null and not an empty object, so whatever reads arguments has to
    // cope with a payload that is no object.
    const Result<BridgeMessage> no_args = read_bridge_message(R"({"command":"c"})");
    ASSERT_TRUE(no_args.ok());
    EXPECT_TRUE(std::get<nlohmann::json>(no_args.value().payload).is_null());

    // One text serves broken JSON, valid JSON of another shape and fields of a wrong type. Bytes
    // given as a string are refused too: they must be an array of numbers.
    for (const char* malformed : {"", "null", "[]", "\"text\"", "{", R"({"args":{}})", R"({"command":5})",
                                  R"({"command":"c","bytes":[256]})", R"({"command":"c","bytes":[-1]})",
                                  R"({"command":"c","bytes":[1.5]})", R"({"command":"c","bytes":"AQI="})"}) {
        const Result<BridgeMessage> read = read_bridge_message(malformed);
        ASSERT_FALSE(read.ok()) << malformed;
        EXPECT_EQ(read.error().description, "malformed host command message") << malformed;
    }
}

TEST(CommandArguments, EveryRefusalIsFramedWithTheKeyAndTheCommand) {
    const std::string frame_path = "invalid args `path` for command `open`: ";
    // A payload that is no object, such as null or 5, counts as a missing key, and an empty
    // BytesPayload is still refused as bytes. A value of the wrong type passes on the JSON
    // library's own exception text, so a change of wording in that library would fail those rows.
    struct Case {
        CommandPayload payload;
        std::string refusal;  // empty: reads "https://ab"
    } cases[] = {
        {nlohmann::json({{"path", "https://ab"}}), ""},
        {nlohmann::json({{"path", "https://ab"}, {"other", 1}}), ""},
        {nlohmann::json::object(), frame_path + "command open missing required key path"},
        {nlohmann::json(), frame_path + "command open missing required key path"},
        {nlohmann::json(5), frame_path + "command open missing required key path"},
        {nlohmann::json({{"Path", "x"}}), frame_path + "command open missing required key path"},
        {BytesPayload{{1, 2}}, frame_path + "command open expected a value for key path but the IPC call used a bytes payload"},
        {BytesPayload{}, frame_path + "command open expected a value for key path but the IPC call used a bytes payload"},
        {nlohmann::json({{"path", 5}}), frame_path + "[json.exception.type_error.302] type must be string, but is number"},
        {nlohmann::json({{"path", nullptr}}), frame_path + "[json.exception.type_error.302] type must be string, but is null"},
        {nlohmann::json({{"path", true}}), frame_path + "[json.exception.type_error.302] type must be string, but is boolean"},
        {nlohmann::json({{"path", {1}}}), frame_path + "[json.exception.type_error.302] type must be string, but is array"},
        {nlohmann::json({{"path", {{"a", 1}}}}), frame_path + "[json.exception.type_error.302] type must be string, but is object"},
    };
    for (const Case& c : cases) {
        const CommandArguments arguments("open", c.payload);
        const Result<std::string> path = arguments.required_text("path");
        if (c.refusal.empty()) {
            ASSERT_TRUE(path.ok()) << c.refusal;
            EXPECT_EQ(path.value(), "https://ab");
        } else {
            ASSERT_FALSE(path.ok()) << c.refusal;
            EXPECT_EQ(path.error().description, c.refusal);
        }
    }
}

// Absent, null and a bytes payload all read as no text, where required_text refuses them. An empty
// string stays a value of its own, and a value of another type is still refused.
TEST(CommandArguments, OptionalTextsMayBeAbsentOrNull) {
    const std::string frame_with = "invalid args `with` for command `open`: ";
    struct Case {
        CommandPayload payload;
        std::optional<std::string> text;
        std::string refusal;
    } cases[] = {
        {nlohmann::json::object(), std::nullopt, ""},
        {nlohmann::json({{"with", nullptr}}), std::nullopt, ""},
        {nlohmann::json({{"with", "firefox"}}), "firefox", ""},
        {nlohmann::json({{"with", ""}}), "", ""},
        {BytesPayload{{1}}, std::nullopt, ""},
        {nlohmann::json({{"with", 7}}), std::nullopt, frame_with + "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const Case& c : cases) {
        const Result<std::optional<std::string>> with = CommandArguments("open", c.payload).optional_text("with");
        // An empty refusal marks a row that must read; its text is then the expected value, with
        // nullopt for none.
        if (c.refusal.empty()) {
            ASSERT_TRUE(with.ok());
            EXPECT_EQ(with.value(), c.text);
        } else {
            ASSERT_FALSE(with.ok());
            EXPECT_EQ(with.error().description, c.refusal);
        }
    }
}

// A plugin that records what reached it.
struct RecordingPlugin {
    std::vector<std::string> calls;   // commands that were checked
    std::vector<std::string> worked;  // paths whose work ran

    // The prepare function captures this, and so does the work it returns, so the recorder must
    // outlive the plugin and any work not yet run.
    Plugin plugin() {
        Plugin p;
        p.name = "shell";
        // The grants in the tests below leave out peek, so a call to it would appear in calls if
        // the permission check came too late.
        p.commands = {"open", "peek"};
        p.prepare = [this](std::string_view command, const CommandArguments& arguments) -> PreparedCommand {
            // Recorded before the arguments are read, so a command refused for a missing path is
            // counted in calls but not in worked.
            calls.emplace_back(command);
            const Result<std::string> path = arguments.required_text("path");
            if (!path) return CommandReply::refusal(path.error().description);
            // The closure keeps its own copy of the path, since the local result is gone by the
            // time the work runs.
            return CommandWork([this, text = path.value()] {
                worked.push_back(text);
                return CommandReply::answer(text);
            });
        };
        return p;
    }
};

TEST(CommandBridge, ThePermissionCheckComesBeforeAnythingElse) {
    RecordingPlugin recorder;
    const std::vector<Plugin> plugins{recorder.plugin()};
    // The last two entries pass the grant and fail at the lookup: gone is not among the plugin's
    // commands, and no plugin is named absent. That is why their replies say not found and not the
    // ACL text.
    const PermissionGrant grant({
        {"plugin:shell|open", {GrantEntry{ExecutionContext::local, {"main"}, {}}}},
        {"plugin:shell|gone", {GrantEntry{ExecutionContext::local, {"main"}, {}}}},
        {"plugin:absent|open", {GrantEntry{ExecutionContext::local, {"main"}, {}}}},
    });
    const CommandBridge bridge(grant, plugins);
    struct Case {
        std::string message;
        CommandCaller caller;
        std::string reply;
    } cases[] = {
        {R"({"command":"plugin:shell|open","args":{"path":"https://ab"}})", main_page, R"({"answer":"https://ab"})"},
        {R"({"command":"plugin:shell|open","args":{}})", main_page,
         R"({"refusal":"invalid args `path` for command `open`: command open missing required key path"})"},
        // Refused before the arguments are looked at: bytes, missing record, any origin.
        {R"({"command":"plugin:shell|peek","bytes":[1]})", main_page,
         R"({"refusal":"Command plugin:shell|peek not allowed by ACL"})"},
        {R"({"command":"plugin:shell|execute","args":{"program":"sh"}})", main_page,
         R"({"refusal":"Command plugin:shell|execute not allowed by ACL"})"},
        {R"({"command":"plugin:shell|open","args":{"path":"https://ab"}})", {"main", "main", "data:text/html,x"},
         R"({"refusal":"Command plugin:shell|open not allowed by ACL"})"},
        {R"({"command":"plugin:shell|open","bytes":[1]})", {"other", "other", origin + "/"},
         R"({"refusal":"Command plugin:shell|open not allowed by ACL"})"},
        {R"({"command":"core:app|version"})", main_page, R"({"refusal":"Command core:app|version not allowed by ACL"})"},
        // Granted, but no plugin answers it.
        {R"({"command":"plugin:shell|gone","args":{}})", main_page, R"({"refusal":"command plugin:shell|gone not found"})"},
        {R"({"command":"plugin:absent|open","args":{}})", main_page, R"({"refusal":"command plugin:absent|open not found"})"},
        {R"({"command":7})", main_page, R"({"refusal":"malformed host command message"})"},
        {"", main_page, R"({"refusal":"malformed host command message"})"},
    };
    for (const Case& c : cases) {
        // The work has run by the time this returns, so a granted open gives its answer and not
        // just a prepared command.
        EXPECT_EQ(bridge.handle_message(c.message, c.caller).bridge_json(), c.reply) << c.message;
    }
    // Two messages get past the grant, the open with a path and the one without, and the second is
    // refused in prepare, so only one work runs. A message that reached the plugin although its
    // reply was the ACL refusal would show up here as an extra entry.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"open", "open"}));
    EXPECT_EQ(recorder.worked, (std::vector<std::string>{"https://ab"}));
}

// A message of `length` bytes: an open request whose path fills it up.
std::string open_message_of_length(std::size_t length) {
    const std::string frame_start = R"({"command":"plugin:shell|open","args":{"path":")";
    const std::string frame_end = R"("}})";
    // The fill makes up exactly what the frame leaves of length. A length shorter than the two
    // frame parts would wrap the unsigned subtraction round to a huge size.
    return frame_start + std::string(length - frame_start.size() - frame_end.size(), 'a') + frame_end;
}

// {"command":"plugin:shell|open","args":{"path":"x","n":[[...]]}} with `levels`
// objects and arrays in all.
std::string open_message_nested(std::size_t levels, std::string_view inner = "") {
    // The outer object and args are two of the levels, so 8 leaves six arrays. Fewer than 2 would
    // wrap the unsigned count, and exactly 2 with an empty inner leaves n without a value.
    // Whatever inner opens comes on top: 8 with {} makes 9.
    const std::size_t arrays = levels - 2;
    return R"({"command":"plugin:shell|open","args":{"path":"https://ab","n":)" + std::string(arrays, '[') +
           std::string(inner) + std::string(arrays, ']') + "}}";
}

TEST(BridgeMessage, LongOrDeepMessagesAreRefusedBeforeTheyAreParsed) {
    const std::string too_long = "host command message longer than 65536 bytes";
    const std::string too_deep = "host command message nested deeper than 8 levels";
    struct Case {
        std::string message;
        std::string refusal;  // empty: read
    } cases[] = {
        {open_message_of_length(max_bridge_message_bytes), ""},
        {open_message_of_length(max_bridge_message_bytes + 1), too_long},
        // Not JSON at all: the length decides before the parser would.
        {std::string(max_bridge_message_bytes + 1, '{'), too_long},
        {std::string(4 * 1024 * 1024, ' '), too_long},
        {open_message_nested(8), ""},
        {open_message_nested(9), too_deep},
        {open_message_nested(8, "{}"), too_deep},
        {std::string(10000, '[') + std::string(10000, ']'), too_deep},
        // Brackets inside strings, also after escaped quotes, are text.
        {open_message_nested(8, R"("[[[{{{\"[[[{{{\\")"), ""},
        {R"({"command":"plugin:shell|open","args":{"path":"[[[[[[[[[[[[[[[[[[[[https://ab"}})", ""},
        // Closing brackets that open nothing do not make room for more.
        {"]]]]]]]]" + open_message_nested(9), too_deep},
        {R"({"command":"x\")", "malformed host command message"},
    };
    for (const Case& c : cases) {
        const Result<BridgeMessage> read = read_bridge_message(c.message);
        // The longest case has four million characters, so a failure shows only the first 80.
        const std::string shown = c.message.substr(0, 80);
        if (c.refusal.empty()) {
            ASSERT_TRUE(read.ok()) << shown << ": " << read.error().description;
        } else {
            ASSERT_FALSE(read.ok()) << shown;
            EXPECT_EQ(read.error().description, c.refusal) << shown;
        }
    }
}

// A count of UTF-16 units can be checked before the text is converted: each unit becomes at least
// one byte in UTF-8 (one for a plain letter, four for a surrogate pair), so a count over the limit
// means too many bytes. The reverse does not hold, so the bytes still need their own check.
TEST(BridgeMessage, AStringLongerInUtf16UnitsIsLongerInBytes) {
    EXPECT_FALSE(exceeds_bridge_message_size(0));
    EXPECT_FALSE(exceeds_bridge_message_size(max_bridge_message_bytes));
    EXPECT_TRUE(exceeds_bridge_message_size(max_bridge_message_bytes + 1));
    // An envelope is only certainly too long past six times the limit: a
    // message of control characters, each escaped in six bytes, fits below it.
    const std::string controls(max_bridge_message_bytes - 64, '\x01');
    // 65472 control characters at six bytes each make 392832 bytes; with the id and the field
    // names that is still under 393216, six times the limit.
    const std::string envelope = nlohmann::json({{"id", 9007199254740991LL}, {"text", controls}}).dump();
    EXPECT_FALSE(exceeds_bridge_envelope_size(envelope.size()));
    EXPECT_TRUE(exceeds_bridge_envelope_size(6 * max_bridge_message_bytes + 1025));
}

// The steps follow an allowance of at most 3 that refills by 1 a second. After clicks at 0, 150
// and 400 ms 0.4 is left, and at 600 ms 0.6, too little for a fourth; by 5 s it is back at 3 and
// no higher. In the flood 2000 ms passes although 1500 ms was refused, so a refusal must not throw
// away the part already refilled.
TEST(CommandRateLimit, ThreeAtOnceThenOneASecond) {
    using namespace std::chrono_literals;
    // Steps are offsets from this made-up time, and allow is told the time, so the test never has
    // to sleep.
    const CommandRateLimit::Clock::time_point start{100s};
    struct Step {
        CommandRateLimit::Clock::duration at;
        bool allowed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a flood", {{0ms, true}, {0ms, true}, {0ms, true}, {0ms, false}, {999ms, false}, {1000ms, true},
                     {1500ms, false}, {2000ms, true}, {2000ms, false}}},
        {"two quick clicks, and again", {{0ms, true}, {150ms, true}, {400ms, true}, {600ms, false}, {5s, true},
                                         {5100ms, true}, {5200ms, true}, {5300ms, false}}},
        {"one a second never runs out", {{0s, true}, {1s, true}, {2s, true}, {3s, true}, {4s, true}, {5s, true}}},
        {"a pause fills the burst again, no more", {{0s, true}, {0s, true}, {0s, true}, {60s, true}, {60s, true},
                                                    {60s, true}, {60s, false}}},
        {"refusals are not counted", {{0s, true}, {0s, true}, {0s, true}, {0s, false}, {0s, false}, {0s, false},
                                      {1s, true}}},
    };
    for (const Case& c : cases) {
        // A new limit for each case, so that it starts with the full burst.
        CommandRateLimit limit;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(limit.allow(start + c.steps[i].at), c.steps[i].allowed) << c.name << ", step " << i;
        }
    }
    // The text spells out the burst and the rate, so it has to change together with the steps
    // above.
    EXPECT_EQ(rate_limit_refusal(), "Too many requests: at most 3 at once, then 1 per second");
}

TEST(CommandGate, OnlyWhatWouldGoOutCountsAgainstTheRate) {
    using namespace std::chrono_literals;
    RecordingPlugin recorder;
    const std::vector<Plugin> plugins{recorder.plugin()};
    const PermissionGrant grant({{"plugin:shell|open", {GrantEntry{ExecutionContext::local, {"main"}, {}}}}});
    const CommandBridge bridge(grant, plugins);
    CommandGate gate(bridge);
    const CommandRateLimit::Clock::time_point now{100s};
    const std::string open = R"({"command":"plugin:shell|open","args":{"path":"https://ab"}})";
    const std::string refused_open = R"({"command":"plugin:shell|open","args":{}})";
    // The same text as open; the caller's page address it is sent with is what makes it foreign.
    const std::string foreign_open = open;

    // Refusals are answered at once, however many, and use up nothing.
    for (int i = 0; i < 10; ++i) {
        // Ten rounds of three refusals, for a missing path, a foreign page and a message over the
        // length limit, all at the same moment. Nothing refills meanwhile, so if even one of them
        // counted, fewer than three opens would pass below.
        for (const auto& [message, caller] : {std::pair{refused_open, main_page},
                                              std::pair{foreign_open, CommandCaller{"main", "main", "https://x.y/"}},
                                              std::pair{std::string(70000, ' '), main_page}}) {
            const PreparedCommand prepared = gate.receive(message, caller, now);
            // Ends the test on a failure, because std::get throws when the variant holds the other
            // alternative.
            ASSERT_TRUE(std::holds_alternative<CommandReply>(prepared));
            EXPECT_TRUE(std::get<CommandReply>(prepared).refused());
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::holds_alternative<CommandWork>(gate.receive(open, main_page, now))) << i;
    }
    // The burst is used up and the time has not moved, so an open that is valid and granted is
    // refused; one second later there is room for one more.
    const PreparedCommand fourth = gate.receive(open, main_page, now);
    ASSERT_TRUE(std::holds_alternative<CommandReply>(fourth));
    EXPECT_EQ(std::get<CommandReply>(fourth).bridge_json(),
              R"({"refusal":"Too many requests: at most 3 at once, then 1 per second"})");
    EXPECT_TRUE(std::holds_alternative<CommandWork>(gate.receive(open, main_page, now + 1s)));
    // The gate only checks; nothing ran.
    EXPECT_TRUE(recorder.worked.empty());
}

TEST(CommandReply, AnswerOrRefusalInOneReply) {
    // A null answer is still an answer: the key tells the two kinds of reply apart, whatever the
    // value is.
    EXPECT_EQ(CommandReply::answer(nullptr).bridge_json(), R"({"answer":null})");
    EXPECT_EQ(CommandReply::refusal("no \"way\"\n").bridge_json(), R"({"refusal":"no \"way\"\n"})");
    // A system message that is not UTF-8 still makes a reply.
    EXPECT_EQ(CommandReply::refusal("bad \xff byte").bridge_json(), "{\"refusal\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
}  // namespace kavri::shell::bridge
