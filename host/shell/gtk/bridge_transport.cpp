#include "shell/gtk/bridge_transport.h"

#include <jsc/jsc.h>

#include <chrono>
#include <memory>
#include <optional>

#include "shell/bridge/bridge_message.h"
#include "shell/bridge/command_answer.h"
#include "shell/bridge/command_gate.h"
#include "shell/bridge/host_bridge_script.h"
#include "shell/gtk/gobject_ptr.h"

namespace kavri::shell::gtk {

using bridge::CommandCaller;
using bridge::CommandGate;
using bridge::CommandRateLimit;
using bridge::CommandReply;
using bridge::ImmediateReplies;
using bridge::answer_command;
using bridge::exceeds_bridge_message_size;
using bridge::host_bridge_script;
using bridge::oversized_message_refusal;

namespace {

constexpr const char* handler_name = "kavriHost";

struct ViewEndpoint {
    BridgeEndpoint endpoint;
    WebKitWebView* view;  // owns the content manager, so outlives this
    CommandGate gate;     // used on the main thread only, where messages arrive
};

// The page's message as UTF-8, or nothing when it is too long to be one of
// the bridge's messages. WebKit hands the string over in the page's own
// UTF-16; its length is read there, so an oversized message is refused
// without a copy of it.
std::optional<std::string> message_text(JSCValue* message) {
    // The bridge script posts text; anything else is not one of its messages
    // and stays empty, which the bridge refuses.
    if (!jsc_value_is_string(message)) return std::string();
    GObjectPtr<JSCValue> length(jsc_value_object_get_property(message, "length"));
    if (length == nullptr || !jsc_value_is_number(length.get()) ||
        exceeds_bridge_message_size(static_cast<std::size_t>(jsc_value_to_double(length.get())))) {
        return std::nullopt;
    }
    return std::string(GCharPtr(jsc_value_to_string(message)).get());
}

// Sends one reply to the page, on the main thread. After a reload or a
// closed window the page is gone; WebKit drops the value then.
void reply_with(JSCContext* context, WebKitScriptMessageReply* reply, const CommandReply& answer) {
    GObjectPtr<JSCValue> value(jsc_value_new_string(context, answer.bridge_json().c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    auto* target = static_cast<ViewEndpoint*>(data);
    const std::optional<std::string> text = message_text(message);
    if (!text) {
        reply_with(jsc_value_get_context(message), reply, CommandReply::refusal(oversized_message_refusal()));
        return TRUE;
    }
    const char* address = webkit_web_view_get_uri(target->view);
    const CommandCaller caller{target->endpoint.window_label, target->endpoint.web_view_label,
                               address == nullptr ? std::string() : std::string(address)};

    // Held until the reply is sent, which may be after the work ran on a
    // worker; let go on the main thread, as the backend's hand-off promises.
    std::shared_ptr<WebKitScriptMessageReply> held_reply(webkit_script_message_reply_ref(reply),
                                                         webkit_script_message_reply_unref);
    std::shared_ptr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))), g_object_unref);
    // WebKit takes a reply inside its handler, so refusals go back at once.
    answer_command(*target->endpoint.backend, target->gate.receive(*text, caller, CommandRateLimit::Clock::now()),
                   ImmediateReplies::sent_at_once, [held_reply, context](const CommandReply& answer) {
                       reply_with(context.get(), held_reply.get(), answer);
                   });
    return TRUE;
}

}  // namespace

std::string gtk_host_bridge_script() {
    return host_bridge_script(std::string("(text) => window.webkit.messageHandlers.") + handler_name +
                              ".postMessage(text)");
}

void connect_command_bridge(WebKitUserContentManager* manager, WebKitWebView* view, BridgeEndpoint endpoint) {
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, handler_name, nullptr);
    const std::string signal = std::string("script-message-with-reply-received::") + handler_name;
    auto* target = new ViewEndpoint{endpoint, view, CommandGate(*endpoint.bridge)};
    g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_message), target,
                          [](gpointer data, GClosure*) { delete static_cast<ViewEndpoint*>(data); },
                          GConnectFlags(0));
}

}  // namespace kavri::shell::gtk
