#pragma once
// Page-to-host messages on WebKitGTK: a script message handler with a reply,
// one per web view. Who sent a message is taken from the view that
// delivered it (its window's label and its main-frame address), never from
// the message. Each message is checked where it arrives, on the main thread
// (CommandGate): refusals are answered at once, and only work that reaches
// outside the program is handed off to a worker (Backend::hand_off), whose
// reply goes back from the main loop.

#include <webkit2/webkit2.h>

#include <string>

#include "shell/backend.h"
#include "shell/bridge/command_bridge.h"

namespace kavri::shell::gtk {

// The page script that places HostBridge in the page, over this transport.
std::string gtk_host_bridge_script();

struct BridgeEndpoint {
    const bridge::CommandBridge* bridge = nullptr;
    Backend* backend = nullptr;  // runs the commands' work
    std::string window_label;
    std::string web_view_label;
};

// Connects `manager` (which belongs to `view` alone) to the bridge. `bridge`
// must outlive the view.
void connect_command_bridge(WebKitUserContentManager* manager, WebKitWebView* view, BridgeEndpoint endpoint);

}  // namespace kavri::shell::gtk
