#pragma once
// The envelopes around bridge messages on WebView2, which has no reply
// channel of its own: the page posts {"id": n, "document": name, "text":
// message} and the host answers {"id": n, "document": name, "reply": reply
// text}. The name is the sending document's own random name, so a document
// takes only its own replies, whatever their numbers. Platform-neutral.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavri::shell::win32 {

struct PageEnvelope {
    std::int64_t id;
    std::string document;
    std::string text;
};

// The page's envelope, from the JSON that WebView2 hands over. Anything else
// did not come from the bridge script and has no one to answer.
std::optional<PageEnvelope> read_page_envelope(std::string_view json);

std::string reply_envelope_json(std::int64_t id, std::string_view document, std::string_view reply_text);

}  // namespace kavri::shell::win32
