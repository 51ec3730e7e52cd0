/*
 * Builds and splits command identifiers around one shared prefix and separator, so both directions
 * agree on the form.
 */
#include "shell/bridge/command_identifier.h"

namespace kavri::shell::bridge {
namespace {

constexpr std::string_view prefix = "plugin:";
constexpr char separator = '|';

}  // namespace

std::string command_not_found_refusal(std::string_view identifier) {
    return "command " + std::string(identifier) + " not found";
}

std::string make_command_identifier(std::string_view plugin, std::string_view command) {
    std::string identifier(prefix);
    identifier.append(plugin).append(1, separator).append(command);
    return identifier;
}

Result<CommandIdentifier> parse_command_identifier(std::string_view identifier) {
    const std::size_t bar = identifier.find(separator);
    // The prefix holds no separator, so once both tests pass the bar lies at or after its end and
    // the length below cannot wrap. For "plugin:shell|open" the bar is at 12, giving "shell" and
    // "open".
    if (!identifier.starts_with(prefix) || bar == std::string_view::npos) {
        return Error{command_not_found_refusal(identifier)};
    }
    return CommandIdentifier{
        .plugin = std::string(identifier.substr(prefix.size(), bar - prefix.size())),
        .command = std::string(identifier.substr(bar + 1)),
    };
}

}  // namespace kavri::shell::bridge
