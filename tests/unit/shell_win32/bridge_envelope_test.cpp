// The numbered envelopes that carry bridge messages over WebView2's web
// messages.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/win32/bridge_envelope.h"

namespace kavri::shell::win32 {
namespace {

TEST(BridgeEnvelope, ReadsTheIdTheDocumentAndTheTextOfThePagesEnvelope) {
    const std::optional<PageEnvelope> envelope = read_page_envelope(
        R"({"id":7,"document":"3f9a","text":"{\"command\":\"plugin:shell|open\",\"args\":{\"path\":\"https://ab\"}}"})");
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->id, 7);
    EXPECT_EQ(envelope->document, "3f9a");
    EXPECT_EQ(envelope->text, R"({"command":"plugin:shell|open","args":{"path":"https://ab"}})");
}

TEST(BridgeEnvelope, DropsWhatTheBridgeScriptDidNotPost) {
    const char* cases[] = {
        "", "not json", "\"a string\"", "[1,\"x\"]", "null",
        R"({"document":"d","text":"x"})",            // no id
        R"({"id":1,"document":"d"})",                // no text
        R"({"id":"1","document":"d","text":"x"})",   // id not a number
        R"({"id":1.5,"document":"d","text":"x"})",   // id not an integer
        R"({"id":1,"document":"d","text":{"command":"x"}})",  // text not a string
        R"({"id":1,"text":"x"})",                    // no document
        R"({"id":1,"document":"","text":"x"})",      // a document without a name
        R"({"id":1,"document":7,"text":"x"})",       // document not a string
    };
    for (const char* json : cases) EXPECT_FALSE(read_page_envelope(json)) << json;
}

TEST(BridgeEnvelope, RepliesCarryTheIdTheDocumentAndTheReplyTextAsAString) {
    const nlohmann::json reply =
        nlohmann::json::parse(reply_envelope_json(7, "3f9a", R"({"refusal":"Command x not allowed by ACL"})"));
    EXPECT_EQ(reply, (nlohmann::json{
                         {"id", 7}, {"document", "3f9a"}, {"reply", R"({"refusal":"Command x not allowed by ACL"})"}}));
    const nlohmann::json damaged = nlohmann::json::parse(reply_envelope_json(1, "d", "a\xFF" "b"));
    EXPECT_EQ(damaged["reply"], "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace kavri::shell::win32
