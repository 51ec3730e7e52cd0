#pragma once
// A plugin: a named group of host commands plus a script that the web view
// runs in every page before the page's own scripts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"
#include "shell/command_arguments.h"
#include "shell/command_reply.h"

namespace kavri::shell {

struct Plugin {
    std::string name;
    std::vector<std::string> commands;
    std::string page_script;
    // Called once while the application is built, with the plugin's settings
    // from the configuration (JSON text) or nullptr when it has none.
    std::function<Result<Done>(const std::string* settings)> initialize;
    // Carries out one of `commands` once the permission check has let it
    // through. Runs on a worker thread, so it may only read what
    // `initialize` left behind.
    std::function<CommandReply(std::string_view command, const CommandArguments& arguments)> invoke;
};

}  // namespace kavri::shell
