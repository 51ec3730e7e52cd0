#pragma once
// The open command: reads `path` and `with`, tests the address against the
// scope and hands it to the opener.

#include "plugins/shell/open_scope.h"
#include "plugins/shell/opener.h"
#include "shell/bridge/command_arguments.h"
#include "shell/bridge/command_reply.h"

namespace kavri::shell_plugin {

inline constexpr std::string_view open_command_name = "open";

// The checks, cheap and without the system: the arguments, the program
// table, the scope. What passes is what the opener is given.
Result<OpenTarget> read_open_request(const shell::bridge::CommandArguments& arguments, const OpenScope& scope);

// The opener's part: null, or the refusal with the system's reason.
shell::bridge::CommandReply open_target(const OpenTarget& target, const Opener& opener);

// Both, one after the other.
shell::bridge::CommandReply run_open_command(const shell::bridge::CommandArguments& arguments, const OpenScope& scope,
                                     const Opener& opener);

// "Scoped shell IO error: <message>", with " (os error N)" when the system
// gave a number.
std::string io_error_refusal(const OpenFailure& failure);

}  // namespace kavri::shell_plugin
