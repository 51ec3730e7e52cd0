#pragma once
// The `shell` plugin: the open command with its scope, and the link
// interception script. Its other commands (execute, kill, spawn, stdin_write)
// are never granted, so it does not answer them.

#include <memory>

#include "plugins/shell/opener.h"
#include "shell/plugin.h"

namespace kavri::shell_plugin {

inline constexpr std::string_view plugin_name = "shell";

// `initialize` builds the open scope from the plugin's settings; the commands
// then only read it.
shell::Plugin make_shell_plugin(std::shared_ptr<const Opener> opener);

}  // namespace kavri::shell_plugin
