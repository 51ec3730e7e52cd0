/*
 * Turns one posted JSON text into an identifier and a payload. Each failed check returns the same
 * refusal text, so the caller cannot tell from it which one failed.
 */
#include "shell/bridge_message.h"

#include <algorithm>

namespace kavri::shell {
namespace {

// The parser stores only non-negative integers as unsigned, so -1 and 1.0 fail here, and 256 fails
// the range.
bool is_byte(const nlohmann::json& value) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFF;
}

}  // namespace

std::string malformed_message_refusal() { return "malformed host command message"; }

Result<BridgeMessage> read_bridge_message(std::string_view text) {
    // With exceptions off, bad JSON comes back as a discarded value.
    nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return Error{malformed_message_refusal()};
    const auto command = message.find("command");
    if (command == message.end() || !command->is_string()) return Error{malformed_message_refusal()};

    BridgeMessage read{.identifier = command->get<std::string>(), .payload = nlohmann::json()};
    // When both keys are present, bytes wins and args is not read; with neither, the payload stays
    // JSON null.
    if (const auto bytes = message.find("bytes"); bytes != message.end()) {
        if (!bytes->is_array() || !std::all_of(bytes->begin(), bytes->end(), is_byte)) {
            return Error{malformed_message_refusal()};
        }
        BytesPayload payload;
        payload.bytes.reserve(bytes->size());
        for (const nlohmann::json& byte : *bytes) payload.bytes.push_back(byte.get<std::uint8_t>());
        read.payload = std::move(payload);
    } else if (const auto args = message.find("args"); args != message.end()) {
        read.payload = std::move(*args);
    }
    return read;
}

}  // namespace kavri::shell
