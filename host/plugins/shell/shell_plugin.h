#pragma once
// The `shell` plugin: the open command with its scope, and the link
// interception script. Its other commands (execute, kill, spawn, stdin_write)
// are never granted, so it does not answer them.

#include <memory>
#include <string>

#include "plugins/shell/opener.h"
#include "shell/bridge/plugin.h"

namespace kavri::shell_plugin {

inline constexpr std::string_view plugin_name = "shell";

// The open command's identifier as the page names it ("plugin:shell|open"):
// what the grant allows and the link interception script sends.
std::string open_command_identifier();

// `initialize` builds the open scope from the plugin's settings; the commands
// then only read it.
shell::bridge::Plugin make_shell_plugin(std::shared_ptr<const Opener> opener);

}  // namespace kavri::shell_plugin
