#pragma once
// A plugin: a named group of host commands plus a script that the web view
// runs in every page before the page's own scripts.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "result.h"
#include "shell/bridge/command_arguments.h"
#include "shell/bridge/command_reply.h"

namespace kavri::shell::bridge {

// The work of a command that reaches outside the program (it starts something
// on the desktop, it waits on the system). Runs on a worker thread.
using CommandWork = std::function<CommandReply()>;

// What the checks of one command leave: its reply at once (a refusal, or an
// answer that needs nothing outside), or the work that gives the reply.
using PreparedCommand = std::variant<CommandReply, CommandWork>;

struct Plugin {
    std::string name;
    std::vector<std::string> commands;
    std::string page_script;
    // Called once while the application is built, with the plugin's settings
    // from the configuration (JSON text) or nullptr when it has none.
    std::function<Result<Done>(const std::string* settings)> initialize;
    // Checks one of `commands` once the permission check has let it through,
    // on the thread that receives page messages, and leaves the work to do.
    // Both may only read what `initialize` left behind; the work must own
    // what it needs of the arguments, which are gone when it runs.
    std::function<PreparedCommand(std::string_view command, const CommandArguments& arguments)> prepare;
};

}  // namespace kavri::shell::bridge
