#include "shell/bridge/host_bridge_script.h"

namespace kavri::page_scripts {
// host_bridge.js: a function of the transport that places HostBridge.
extern const std::string_view host_bridge;
}  // namespace kavri::page_scripts

namespace kavri::shell::bridge {

std::string host_bridge_script(std::string_view transport) {
    // The line breaks keep a line comment at the end of either text from
    // swallowing the parentheses.
    std::string script = "(";
    script += page_scripts::host_bridge;
    script += "\n)(";
    script += transport;
    script += "\n);\n";
    return script;
}

}  // namespace kavri::shell::bridge
