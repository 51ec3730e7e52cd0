/*
 * Takes a page request through grant, identifier and plugin lookup, and leaves either a finished
 * reply or work still to be run. The message variants parse the text first and then follow the
 * same path; the handle variants run the work on the calling thread. Each failed step ends the
 * request with a refusal.
 */
#include "shell/bridge/command_bridge.h"

#include <algorithm>

#include "shell/bridge/bridge_message.h"
#include "shell/bridge/command_identifier.h"

namespace kavri::shell::bridge {

CommandBridge::CommandBridge(const PermissionGrant& grant, const std::vector<Plugin>& plugins)
    : grant_(grant), plugins_(plugins) {}

PreparedCommand CommandBridge::prepare(const CommandRequest& request) const {
    // Nothing of the request is looked at before the grant allows it.
    if (!grant_.allows(request.identifier, request.caller)) {
        return CommandReply::refusal(not_allowed_refusal(request.identifier));
    }
    const Result<CommandIdentifier> identifier = parse_command_identifier(request.identifier);
    if (!identifier) return CommandReply::refusal(identifier.error().description);

    // The first plugin that matches the name, has a prepare function and lists the command wins;
    // one without a prepare function is passed over.
    const auto plugin = std::find_if(plugins_.begin(), plugins_.end(), [&](const Plugin& candidate) {
        return candidate.name == identifier.value().plugin && candidate.prepare &&
               std::find(candidate.commands.begin(), candidate.commands.end(), identifier.value().command) !=
                   candidate.commands.end();
    });
    if (plugin == plugins_.end()) {
        return CommandReply::refusal(command_not_found_refusal(request.identifier));
    }
    // The arguments refer to the request's payload and end with this call, so work that runs later
    // must hold its own copies of what it read.
    const CommandArguments arguments(identifier.value().command, request.payload);
    return plugin->prepare(identifier.value().command, arguments);
}

PreparedCommand CommandBridge::prepare_message(std::string_view message_text, const CommandCaller& caller) const {
    Result<BridgeMessage> message = read_bridge_message(message_text);
    if (!message) return CommandReply::refusal(message.error().description);
    // The caller comes from the parameter, so nothing in the message text can set the window or
    // address that the grant checks.
    return prepare(CommandRequest{
        .identifier = std::move(message.value().identifier),
        .payload = std::move(message.value().payload),
        .caller = caller,
    });
}

CommandReply CommandBridge::handle(const CommandRequest& request) const { return carry_out(prepare(request)); }

CommandReply CommandBridge::handle_message(std::string_view message_text, const CommandCaller& caller) const {
    return carry_out(prepare_message(message_text, caller));
}

// Work runs here and blocks until its reply is ready; a reply that was already finished is moved
// out unchanged.
CommandReply carry_out(PreparedCommand prepared) {
    if (CommandWork* work = std::get_if<CommandWork>(&prepared)) return (*work)();
    return std::get<CommandReply>(std::move(prepared));
}

}  // namespace kavri::shell::bridge
