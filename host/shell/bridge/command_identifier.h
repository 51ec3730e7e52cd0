#pragma once
// Host command identifiers: "plugin:" + plugin name + "|" + command name.

#include <string>
#include <string_view>

#include "result.h"

namespace kavri::shell::bridge {

struct CommandIdentifier {
    std::string plugin;
    std::string command;

    bool operator==(const CommandIdentifier&) const = default;
};

// "command <identifier> not found": for a granted identifier that no
// registered plugin answers, or that has another form.
std::string command_not_found_refusal(std::string_view identifier);

// The identifier of a plugin's command, as the page names it and the
// permission grant lists it.
std::string make_command_identifier(std::string_view plugin, std::string_view command);

// Strips "plugin:" and splits the rest at the first "|". Fails for text of
// another form, naming it.
Result<CommandIdentifier> parse_command_identifier(std::string_view identifier);

}  // namespace kavri::shell::bridge
