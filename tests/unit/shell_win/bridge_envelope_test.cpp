// The numbered envelopes that carry bridge messages over WebView2's web
// messages.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/win/bridge_envelope.h"

namespace kavri::shell::win {
namespace {

TEST(BridgeEnvelope, ReadsTheIdAndTheTextOfThePagesEnvelope) {
    const std::optional<PageEnvelope> envelope =
        read_page_envelope(R"({"id":7,"text":"{\"command\":\"plugin:shell|open\",\"args\":{\"path\":\"https://ab\"}}"})");
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->id, 7);
    EXPECT_EQ(envelope->text, R"({"command":"plugin:shell|open","args":{"path":"https://ab"}})");
}

TEST(BridgeEnvelope, DropsWhatTheBridgeScriptDidNotPost) {
    const char* cases[] = {
        "", "not json", "\"a string\"", "[1,\"x\"]", "null",
        R"({"text":"x"})",            // no id
        R"({"id":1})",                // no text
        R"({"id":"1","text":"x"})",   // id not a number
        R"({"id":1.5,"text":"x"})",   // id not an integer
        R"({"id":1,"text":{"command":"x"}})",  // text not a string
    };
    for (const char* json : cases) EXPECT_FALSE(read_page_envelope(json)) << json;
}

TEST(BridgeEnvelope, RepliesCarryTheIdAndTheReplyTextAsAString) {
    const nlohmann::json reply = nlohmann::json::parse(reply_envelope_json(7, R"({"refusal":"Command x not allowed by ACL"})"));
    EXPECT_EQ(reply, (nlohmann::json{{"id", 7}, {"reply", R"({"refusal":"Command x not allowed by ACL"})"}}));
    const nlohmann::json damaged = nlohmann::json::parse(reply_envelope_json(1, "a\xFF" "b"));
    EXPECT_EQ(damaged["reply"], "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace kavri::shell::win
