#pragma once
// The page script that places `HostBridge` in every page before the page's
// own scripts. Its rules are the same on every platform; only the way a
// message reaches the host differs, which the backend supplies.

#include <string>
#include <string_view>

namespace kavri::shell::bridge {

// `transport` is a JavaScript function expression that sends one message text
// to the host and returns a promise of the reply text, for example
// "(text) => window.webkit.messageHandlers.host.postMessage(text)". It is
// evaluated once, before any page script runs.
std::string host_bridge_script(std::string_view transport);

}  // namespace kavri::shell::bridge
