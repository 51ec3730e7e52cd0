#include "shell/win32/bridge_transport.h"

#include <optional>
#include <utility>

#include "shell/bridge/bridge_message.h"
#include "shell/bridge/command_answer.h"
#include "shell/bridge/host_bridge_script.h"
#include "shell/win32/bridge_envelope.h"
#include "shell/win32/com_handler.h"
#include "shell/win32/hresult_text.h"
#include "win32_text/wide.h"

namespace kavri::page_scripts {
// bridge_transport.js: the transport's `send` function as an expression.
extern const std::string_view win32_bridge_transport;
}  // namespace kavri::page_scripts

namespace kavri::shell::win32 {

using bridge::CommandCaller;
using bridge::CommandGate;
using bridge::CommandRateLimit;
using bridge::CommandReply;
using bridge::ImmediateReplies;
using bridge::answer_command;
using bridge::exceeds_bridge_envelope_size;
using bridge::host_bridge_script;

std::string win32_host_bridge_script() { return host_bridge_script(page_scripts::win32_bridge_transport); }

void dispatch_bridge_message(CommandGate& gate, const CommandCaller& caller, Backend& backend, std::uint64_t asked_in,
                             const std::string& message_json, std::function<void(const BridgeReply&)> deliver) {
    if (exceeds_bridge_envelope_size(message_json.size())) return;  // never read, so no id to answer
    std::optional<PageEnvelope> envelope = read_page_envelope(message_json);
    if (!envelope) return;
    // Read, checked and rate-limited here, on the window's thread; only what
    // would reach outside the program goes to a worker. Every reply, a
    // refusal too, goes back from the window's message loop, never from
    // inside WebView2's message handler.
    answer_command(backend, gate.receive(envelope->text, caller, CommandRateLimit::Clock::now()),
                   ImmediateReplies::queued_to_the_loop, [asked_in, id = envelope->id, document = std::move(envelope->document),
                    deliver = std::move(deliver)](const CommandReply& reply) {
                       deliver(BridgeReply{asked_in, id, document, reply.bridge_json()});
                   });
}

std::string reply_message_json(const BridgeReply& reply) {
    return reply_envelope_json(reply.id, reply.document, reply.reply_text);
}

namespace {

using WebMessageReceived = ComHandler<webview2::ICoreWebView2WebMessageReceivedEventHandler, webview2::ICoreWebView2*,
                                      webview2::ICoreWebView2WebMessageReceivedEventArgs*>;

}  // namespace

WebViewBridge::WebViewBridge(const bridge::CommandBridge& bridge, Backend& backend, std::string label)
    : gate_(bridge), backend_(backend), label_(std::move(label)) {}

Result<Done> WebViewBridge::attach(webview2::ICoreWebView2& view) {
    detach();
    view_ = ComPtr<webview2::ICoreWebView2>::share(&view);
    std::weak_ptr<WebViewBridge*> alive = alive_;
    ComPtr<webview2::ICoreWebView2WebMessageReceivedEventHandler> handler =
        WebMessageReceived::make([alive](webview2::ICoreWebView2*, webview2::ICoreWebView2WebMessageReceivedEventArgs* args) {
            const std::shared_ptr<WebViewBridge*> bridge = alive.lock();
            return bridge ? (*bridge)->receive(args) : S_OK;
        });
    EventRegistrationToken token{};
    if (const HRESULT added = view.add_WebMessageReceived(handler.get(), &token); FAILED(added)) {
        return Error{"cannot carry the page's host commands: " + hresult_text(added)};
    }
    return Done{};
}

void WebViewBridge::detach() {
    view_ = {};
    alive_ = std::make_shared<WebViewBridge*>(this);
}

HRESULT WebViewBridge::receive(webview2::ICoreWebView2WebMessageReceivedEventArgs* args) {
    CoTaskString message;
    if (FAILED(args->get_WebMessageAsJson(message.put()))) return S_OK;
    // The sender is the document that posted the message, as the event
    // itself reports it, not whatever the web view shows by now; nothing in
    // the message can claim another origin. A document of any other origin,
    // or one whose address cannot be read, is refused by the permission
    // grant as a caller from outside the application origin.
    CoTaskString source;
    const std::string sender = SUCCEEDED(args->get_Source(source.put())) ? win32_text::narrow(source.get()) : std::string();
    std::weak_ptr<WebViewBridge*> alive = alive_;
    dispatch_bridge_message(gate_, CommandCaller{label_, label_, sender}, backend_, replies_.current_document(),
                            win32_text::narrow(message.get()), [alive](const BridgeReply& reply) {
                                // A web view that is gone has no page to take the reply.
                                const std::shared_ptr<WebViewBridge*> bridge = alive.lock();
                                if (bridge) (*bridge)->deliver(reply);
                            });
    return S_OK;
}

void WebViewBridge::deliver(const BridgeReply& reply) {
    if (!view_ || !replies_.delivers(reply.asked_in)) return;
    view_->PostWebMessageAsJson(win32_text::wide(reply_message_json(reply)).c_str());
}

}  // namespace kavri::shell::win32
