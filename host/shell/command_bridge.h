#pragma once
// The host side of one page request: the permission check first, then the
// plugin that owns the command. Every backend hands its messages here and
// sends back what this answers. Read-only after start-up, so any worker
// thread may use it.

#include <string_view>
#include <vector>

#include "shell/command_reply.h"
#include "shell/command_request.h"
#include "shell/permission_grant.h"
#include "shell/plugin.h"

namespace kavri::shell {

class CommandBridge {
public:
    // Both must outlive the bridge.
    CommandBridge(const PermissionGrant& grant, const std::vector<Plugin>& plugins);

    CommandReply handle(const CommandRequest& request) const;

    // A page message as posted by the bridge script, from `caller`.
    CommandReply handle_message(std::string_view message_text, const CommandCaller& caller) const;

private:
    const PermissionGrant& grant_;
    const std::vector<Plugin>& plugins_;
};

}  // namespace kavri::shell
