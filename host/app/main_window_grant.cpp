/*
 * Assembles the grant afresh on each call, taking the command identifier from the shell plugin and
 * the window label from the product configuration instead of spelling either out here.
 */
#include "app/main_window_grant.h"

#include "config/product.h"
#include "plugins/shell/shell_plugin.h"

namespace kavri::app {

shell::PermissionGrant main_window_grant() {
    const std::string open_identifier = shell_plugin::open_command_identifier();
    const shell::GrantEntry main_window_only{
        .context = shell::ExecutionContext::local,
        .window_patterns = {std::string(config::main_window_label)},
        .web_view_patterns = {},
    };
    return shell::PermissionGrant({{open_identifier, {main_window_only}}});
}

}  // namespace kavri::app
