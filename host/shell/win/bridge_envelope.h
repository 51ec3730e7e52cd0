#pragma once
// The envelopes around bridge messages on WebView2, which has no reply
// channel of its own: the page posts {"id": n, "text": message} and the host
// answers {"id": n, "reply": reply text}. Platform-neutral.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavri::shell::win {

struct PageEnvelope {
    std::int64_t id;
    std::string text;
};

// The page's envelope, from the JSON that WebView2 hands over. Anything else
// did not come from the bridge script and has no id to answer.
std::optional<PageEnvelope> read_page_envelope(std::string_view json);

std::string reply_envelope_json(std::int64_t id, std::string_view reply_text);

}  // namespace kavri::shell::win
