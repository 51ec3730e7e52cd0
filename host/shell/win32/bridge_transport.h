#pragma once
// Page-to-host messages on WebView2: the page posts {"id", "document",
// "text"} with window.chrome.webview.postMessage, the host answers {"id",
// "document", "reply"} with PostWebMessageAsJson, and the transport script
// (bridge_transport.js) pairs them up. Who is asking is taken from the web
// view and the event, never from the message: the window's label, and the
// address of the document that sent the message as the event reports it.
// Each command is checked and rate-limited on the window's thread, and what
// passes runs on a worker thread of the system's thread pool; its reply
// goes back through the window's message queue, since WebView2 may only be
// called on the window's thread, and reaches the page only while the
// document that asked is still shown (reply_routing.h).

#include <windows.h>

#include <cstdint>
#include <string>

#include "shell/command_gate.h"

namespace kavri::shell::win32 {

// The page script that places HostBridge in the page, over this transport.
std::string win32_host_bridge_script();

// Posted to the window with a BridgeReply* in lParam, which the window's
// procedure hands to deliver_reply.
inline constexpr UINT bridge_reply_message = WM_APP + 2;

struct BridgeReply {
    std::uint64_t asked_in;  // the host's number of the document that asked (ReplyRouting)
    std::int64_t id;         // the page's number of the request
    std::string document;    // the page's name of the document that asked
    std::string reply_text;
};

// One page message, as received while document `asked_in` was shown: checks
// it through the web view's gate (on the window's thread), runs what passes
// on a worker, and posts the reply to `window`. A message that is not the
// transport script's envelope came from somewhere else and is dropped (there
// is no one to answer).
void dispatch_bridge_message(CommandGate& gate, const CommandCaller& caller, HWND window, std::uint64_t asked_in,
                             const std::string& message_json);

// The JSON that PostWebMessageAsJson sends back for one reply.
std::string reply_message_json(const BridgeReply& reply);

}  // namespace kavri::shell::win32
