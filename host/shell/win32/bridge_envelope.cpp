#include "shell/win32/bridge_envelope.h"

#include <nlohmann/json.hpp>

namespace kavri::shell::win32 {

std::optional<PageEnvelope> read_page_envelope(std::string_view json) {
    const nlohmann::json message = nlohmann::json::parse(json, nullptr, false);
    if (!message.is_object()) return std::nullopt;
    const auto id = message.find("id");
    const auto document = message.find("document");
    const auto text = message.find("text");
    if (id == message.end() || !id->is_number_integer() || document == message.end() || !document->is_string() ||
        document->get_ref<const std::string&>().empty() || text == message.end() || !text->is_string()) {
        return std::nullopt;
    }
    return PageEnvelope{id->get<std::int64_t>(), document->get<std::string>(), text->get<std::string>()};
}

std::string reply_envelope_json(std::int64_t id, std::string_view document, std::string_view reply_text) {
    // The reply text may hold any bytes the command answered with; invalid
    // UTF-8 is replaced rather than failing the whole reply.
    return nlohmann::json{{"id", id}, {"document", std::string(document)}, {"reply", std::string(reply_text)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kavri::shell::win32
