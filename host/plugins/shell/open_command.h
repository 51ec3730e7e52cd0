#pragma once
// The open command: reads `path` and `with`, tests the address against the
// scope and hands it to the opener.

#include "plugins/shell/open_scope.h"
#include "plugins/shell/opener.h"
#include "shell/command_arguments.h"
#include "shell/command_reply.h"

namespace kavri::plugins::shell {

inline constexpr std::string_view open_command_name = "open";

kavri::shell::CommandReply run_open_command(const kavri::shell::CommandArguments& arguments, const OpenScope& scope,
                                            const Opener& opener);

// "Scoped shell IO error: <message>", with " (os error N)" when the system
// gave a number.
std::string io_error_refusal(const OpenFailure& failure);

}  // namespace kavri::plugins::shell
