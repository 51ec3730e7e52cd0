#pragma once
// Page-to-host messages on WebView2: the page posts {"id", "text"} with
// window.chrome.webview.postMessage, the host answers {"id", "reply"} with
// PostWebMessageAsJson, and the bridge script pairs them up. Who is asking is
// taken from the web view (its window's label and its main-frame address,
// get_Source), never from the message. Each command runs on a worker thread
// of the system's thread pool; its reply goes back through the window's
// message queue, since WebView2 may only be called on the window's thread.

#include <windows.h>

#include <cstdint>
#include <string>

#include "shell/command_bridge.h"

namespace kavri::shell::win {

// The page script that places HostBridge in the page, over this transport.
std::string win_host_bridge_script();

// Posted to the window with a BridgeReply* in lParam, which the window's
// procedure hands to deliver_reply.
inline constexpr UINT bridge_reply_message = WM_APP + 2;

struct BridgeReply {
    std::int64_t id;
    std::string reply_text;
};

// One page message, as received: runs it on a worker and posts the reply to
// `window`. A message that is not {"id": number, "text": string} came from
// somewhere else than the bridge script and is dropped (there is no id to
// answer).
void dispatch_bridge_message(const CommandBridge& bridge, CommandCaller caller, HWND window,
                             const std::string& message_json);

// The JSON that PostWebMessageAsJson sends back for one reply.
std::string reply_message_json(const BridgeReply& reply);

}  // namespace kavri::shell::win
