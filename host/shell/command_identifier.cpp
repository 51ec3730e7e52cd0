/*
 * Splits a plugin command's identifier into its two names, or returns the not-found text as the
 * error.
 */
#include "shell/command_identifier.h"

namespace kavri::shell {

std::string command_not_found_refusal(std::string_view identifier) {
    return "command " + std::string(identifier) + " not found";
}

Result<CommandIdentifier> parse_command_identifier(std::string_view identifier) {
    constexpr std::string_view prefix = "plugin:";
    const std::size_t bar = identifier.find('|');
    if (!identifier.starts_with(prefix) || bar == std::string_view::npos) {
        return Error{command_not_found_refusal(identifier)};
    }
    // "plugin:files|open" has its bar at 12, so the plugin is the 5 characters from 7, "files".
    // Later bars stay in the command.
    return CommandIdentifier{
        .plugin = std::string(identifier.substr(prefix.size(), bar - prefix.size())),
        .command = std::string(identifier.substr(bar + 1)),
    };
}

}  // namespace kavri::shell
