#pragma once
// The host side of one page request: the permission check first, then the
// plugin that owns the command. Every backend hands its messages here and
// sends back what this answers. Read-only after start-up, so any thread may
// use it.
//
// A request is taken in two steps. `prepare` reads and checks it, cheaply, on
// the thread that receives page messages, so refusals are answered at once
// and the rate limit (CommandGate) sees only what would go out; the work it
// leaves runs on a worker. `handle` does both on the calling thread.

#include <string_view>
#include <vector>

#include "shell/bridge/command_reply.h"
#include "shell/bridge/command_request.h"
#include "shell/bridge/permission_grant.h"
#include "shell/bridge/plugin.h"

namespace kavri::shell::bridge {

class CommandBridge {
public:
    // Both must outlive the bridge.
    CommandBridge(const PermissionGrant& grant, const std::vector<Plugin>& plugins);

    PreparedCommand prepare(const CommandRequest& request) const;
    // A page message as posted by the bridge script, from `caller`.
    PreparedCommand prepare_message(std::string_view message_text, const CommandCaller& caller) const;

    CommandReply handle(const CommandRequest& request) const;
    CommandReply handle_message(std::string_view message_text, const CommandCaller& caller) const;

private:
    const PermissionGrant& grant_;
    const std::vector<Plugin>& plugins_;
};

// The reply of a prepared command, its work carried out here if it has any.
CommandReply carry_out(PreparedCommand prepared);

}  // namespace kavri::shell::bridge
