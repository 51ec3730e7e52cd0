/*
 * Reads members of a command's payload as text and turns each failure into a refusal naming the
 * key and the command. Both readers look the key up through member() and convert it through
 * text_of().
 */
#include "shell/bridge/command_arguments.h"

namespace kavri::shell::bridge {

// The command name is copied but the payload is only referenced, so it must outlive this object.
CommandArguments::CommandArguments(std::string_view command, const CommandPayload& payload)
    : command_(command), payload_(payload) {}

Error CommandArguments::invalid(std::string_view key, std::string_view inner_message) const {
    return Error{"invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + std::string(inner_message)};
}

// Null stands for an absent key as well as for a payload that is bytes or not a JSON object. A
// returned pointer points into the payload.
const nlohmann::json* CommandArguments::member(std::string_view key) const {
    const auto* record = std::get_if<nlohmann::json>(&payload_);
    if (record == nullptr || !record->is_object()) return nullptr;
    const auto found = record->find(key);
    return found == record->end() ? nullptr : &*found;
}

Result<std::string> CommandArguments::text_of(std::string_view key, const nlohmann::json& value) const {
    try {
        return value.get<std::string>();
    } catch (const nlohmann::json::type_error& error) {
        // The JSON reader's own message says what it found instead.
        return invalid(key, error.what());
    }
}

Result<std::string> CommandArguments::required_text(std::string_view key) const {
    // Checked before the lookup, because member() gives null for bytes too and the refusal would
    // then call the key missing.
    if (std::holds_alternative<BytesPayload>(payload_)) {
        return invalid(key, "command " + command_ + " expected a value for key " + std::string(key) +
                                " but the IPC call used a bytes payload");
    }
    const nlohmann::json* value = member(key);
    if (value == nullptr) return invalid(key, "command " + command_ + " missing required key " + std::string(key));
    return text_of(key, *value);
}

Result<std::optional<std::string>> CommandArguments::optional_text(std::string_view key) const {
    const nlohmann::json* value = member(key);
    // A bytes payload also ends here as an absent value, while a number or another non-string is
    // still refused by text_of().
    if (value == nullptr || value->is_null()) return std::optional<std::string>();
    Result<std::string> text = text_of(key, *value);
    if (!text) return text.error();
    return std::optional<std::string>(std::move(text).value());
}

}  // namespace kavri::shell::bridge
