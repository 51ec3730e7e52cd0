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

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "result.h"
#include "shell/backend.h"
#include "shell/bridge/command_gate.h"
#include "shell/win32/com_ptr.h"
#include "shell/win32/reply_routing.h"
#include "shell/win32/webview2_abi.h"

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

// One window's end of the bridge: its gate, which reads, checks and
// rate-limits the page's messages, and the documents its replies still
// reach. Lives as long as the window, across recreated web views; used on
// the window's thread.
class WebViewBridge {
public:
    // `label` is the window's, and its web view's; `backend` runs the work.
    WebViewBridge(const bridge::CommandBridge& bridge, Backend& backend, std::string label);
    WebViewBridge(const WebViewBridge&) = delete;
    WebViewBridge& operator=(const WebViewBridge&) = delete;

    // Takes the page messages of `view` from now on, and sends their replies
    // back to it.
    Result<Done> attach(webview2::ICoreWebView2& view);
    // The web view is let go: replies still owed to it are dropped.
    void detach();
    // The web view starts another top-level document (a navigation of the
    // main frame, a reload after a failed renderer).
    void document_replaced() { replies_.document_replaced(); }

private:
    HRESULT receive(webview2::ICoreWebView2WebMessageReceivedEventArgs* args);
    // Hands one command's reply back to the page that asked, if it is still
    // shown.
    void deliver(const BridgeReply& reply);

    bridge::CommandGate gate_;
    Backend& backend_;
    std::string label_;
    ReplyRouting replies_;
    ComPtr<webview2::ICoreWebView2> view_;
    // Events and replies may arrive after the web view they were made for is
    // gone; they hold only a weak reference to this token, which a new web
    // view renews.
    std::shared_ptr<WebViewBridge*> alive_ = std::make_shared<WebViewBridge*>(this);
};

}  // namespace kavri::shell::win32
