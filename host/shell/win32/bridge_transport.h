#pragma once
// Page-to-host messages on WebView2: the page posts {"id", "document",
// "text"} with window.chrome.webview.postMessage, the host answers {"id",
// "document", "reply"} with PostWebMessageAsJson, and the transport script
// (bridge_transport.js) pairs them up. Who is asking is taken from the web
// view and the event, never from the message: the window's label, and the
// address of the document that sent the message as the event reports it.
// Each command is checked and rate-limited on the window's thread, and what
// passes is handed off to a worker (Backend::hand_off); its reply comes back
// on the window's thread, since WebView2 may only be called there, and
// reaches the page only while the document that asked is still shown
// (reply_routing.h).

#include <cstdint>
#include <functional>
#include <string>

#include "shell/backend.h"
#include "shell/bridge/command_gate.h"

namespace kavri::shell::win32 {

// The page script that places HostBridge in the page, over this transport.
std::string win32_host_bridge_script();

struct BridgeReply {
    std::uint64_t asked_in;  // the host's number of the document that asked (ReplyRouting)
    std::int64_t id;         // the page's number of the request
    std::string document;    // the page's name of the document that asked
    std::string reply_text;
};

// One page message, as received while document `asked_in` was shown: checks
// it through the web view's gate (on the window's thread), hands what passes
// off to a worker through `backend`, and gives the reply to `deliver` on the
// window's thread. A message that is not the transport script's envelope
// came from somewhere else and is dropped (there is no one to answer).
void dispatch_bridge_message(bridge::CommandGate& gate, const bridge::CommandCaller& caller, Backend& backend,
                             std::uint64_t asked_in, const std::string& message_json,
                             std::function<void(const BridgeReply&)> deliver);

// The JSON that PostWebMessageAsJson sends back for one reply.
std::string reply_message_json(const BridgeReply& reply);

}  // namespace kavri::shell::win32
