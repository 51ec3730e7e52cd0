/*
 * Builds the plugin record whose callbacks carry an open request from the page to the opener. The
 * initialize callback must succeed before prepare accepts a command, because it stores the scope
 * that prepare tests against. Both callbacks, and the work that prepare returns, share one state
 * object.
 */
#include "plugins/shell/shell_plugin.h"

#include <optional>

#include "plugins/shell/link_interception_script.h"
#include "plugins/shell/open_command.h"
#include "shell/bridge/command_identifier.h"

namespace kavri::shell_plugin {

std::string open_command_identifier() { return shell::bridge::make_command_identifier(plugin_name, open_command_name); }

// The opener must not be null: the work dereferences it without a test.
shell::bridge::Plugin make_shell_plugin(std::shared_ptr<const Opener> opener) {
    struct State {
        std::shared_ptr<const Opener> opener;
        std::optional<OpenScope> scope;  // set once by initialize, read-only afterwards
    };
    // Held by shared pointer, so the opener outlives this function and stays alive while a
    // callback or pending work still holds the state.
    auto state = std::make_shared<State>(State{std::move(opener), std::nullopt});

    shell::bridge::Plugin plugin;
    plugin.name = std::string(plugin_name);
    plugin.commands = {std::string(open_command_name)};
    plugin.page_script = link_interception_script();
    plugin.initialize = [state](const std::string* settings) -> Result<Done> {
        Result<OpenScope> scope = OpenScope::from_settings(settings);
        // Returning here leaves the scope as it was; if none was set, prepare goes on refusing.
        if (!scope) return scope.error();
        state->scope = std::move(scope).value();
        return Done{};
    };
    plugin.prepare = [state](std::string_view command,
                             const shell::bridge::CommandArguments& arguments) -> shell::bridge::PreparedCommand {
        // An unset scope gets the same refusal as an unknown command, and this test also guards
        // the dereference below.
        if (command != open_command_name || !state->scope) {
            return shell::bridge::CommandReply::refusal(
                shell::bridge::command_not_found_refusal(shell::bridge::make_command_identifier(plugin_name, command)));
        }
        Result<OpenTarget> target = read_open_request(arguments, *state->scope);
        if (!target) return shell::bridge::CommandReply::refusal(target.error().description);
        // Only the opener waits on the desktop; it runs on a worker.
        return shell::bridge::CommandWork(
            [state, target = std::move(target).value()] { return open_target(target, *state->opener); });
    };
    return plugin;
}

}  // namespace kavri::shell_plugin
