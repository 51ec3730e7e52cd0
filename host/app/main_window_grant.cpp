#include "app/main_window_grant.h"

#include "config/product.h"
#include "plugins/shell/open_command.h"
#include "plugins/shell/shell_plugin.h"

namespace kavri::app {

kavri::shell::PermissionGrant main_window_grant() {
    const std::string open_identifier = "plugin:" + std::string(plugins::shell::plugin_name) + "|" +
                                        std::string(plugins::shell::open_command_name);
    const kavri::shell::GrantEntry main_window_only{
        .context = kavri::shell::ExecutionContext::local,
        .window_patterns = {std::string(config::main_window_label)},
        .web_view_patterns = {},
    };
    return kavri::shell::PermissionGrant({{open_identifier, {main_window_only}}});
}

}  // namespace kavri::app
