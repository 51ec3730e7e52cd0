/*
 * Builds a new grant on each call, keyed by the shell plugin's open command and holding one entry
 * for local content.
 */
#include "app/main_window_grant.h"

#include "config/product.h"
#include "plugins/shell/shell_plugin.h"

namespace kavri::app {

shell::bridge::PermissionGrant main_window_grant() {
    // Asking the plugin for the identifier keeps the grant's key in step with it.
    const std::string open_identifier = shell_plugin::open_command_identifier();
    const shell::bridge::GrantEntry main_window_only{
        .context = shell::bridge::ExecutionContext::local,
        .window_patterns = {std::string(config::main_window_label)},
        .web_view_patterns = {},
    };
    return shell::bridge::PermissionGrant({{open_identifier, {main_window_only}}});
}

}  // namespace kavri::app
