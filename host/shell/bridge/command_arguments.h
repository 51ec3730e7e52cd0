#pragma once
// Reading one command's argument record, with the refusal texts the page
// receives when a member cannot be read:
//   invalid args `<key>` for command `<command>`: <inner message>

#include <optional>
#include <string>
#include <string_view>

#include "result.h"
#include "shell/bridge/command_request.h"

namespace kavri::shell::bridge {

class CommandArguments {
public:
    CommandArguments(std::string_view command, const CommandPayload& payload);

    // The member `key` as a JSON string.
    Result<std::string> required_text(std::string_view key) const;
    // The member `key` as a JSON string; absent or null gives nothing.
    Result<std::optional<std::string>> optional_text(std::string_view key) const;

    // A refusal of `key` for a reason of the command's own.
    Error invalid(std::string_view key, std::string_view inner_message) const;

private:
    const nlohmann::json* member(std::string_view key) const;
    Result<std::string> text_of(std::string_view key, const nlohmann::json& value) const;

    std::string command_;
    const CommandPayload& payload_;
};

}  // namespace kavri::shell::bridge
