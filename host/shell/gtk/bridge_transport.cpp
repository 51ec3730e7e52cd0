#include "shell/gtk/bridge_transport.h"

#include <gio/gio.h>
#include <jsc/jsc.h>

#include <chrono>
#include <optional>

#include "shell/bridge_message.h"
#include "shell/command_gate.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/host_bridge_script.h"

namespace kavri::shell::gtk {
namespace {

constexpr const char* handler_name = "kavriHost";

struct ViewEndpoint {
    BridgeEndpoint endpoint;
    WebKitWebView* view;  // owns the content manager, so outlives this
    CommandGate gate;     // used on the main thread only, where messages arrive
};

struct ScriptReplyUnref {
    void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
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

void reply_now(JSCValue* message, WebKitScriptMessageReply* reply, const CommandReply& answer) {
    GObjectPtr<JSCValue> value(jsc_value_new_string(jsc_value_get_context(message), answer.bridge_json().c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
}

// One command's work on its way: set out from the main thread, carried out
// on a worker, answered on the main thread again.
struct PendingCommand {
    CommandWork work;
    std::unique_ptr<WebKitScriptMessageReply, ScriptReplyUnref> reply;
    GObjectPtr<JSCContext> context;  // makes the reply value
    std::string reply_json;
};

void carry_out_on_worker(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* pending = static_cast<PendingCommand*>(data);
    pending->reply_json = pending->work().bridge_json();
    g_task_return_boolean(task, TRUE);
}

void answer(GObject*, GAsyncResult* result, gpointer) {
    auto* pending = static_cast<PendingCommand*>(g_task_get_task_data(G_TASK(result)));
    // After a reload or a closed window the page is gone; WebKit drops the
    // value then.
    GObjectPtr<JSCValue> value(jsc_value_new_string(pending->context.get(), pending->reply_json.c_str()));
    webkit_script_message_reply_return_value(pending->reply.get(), value.get());
    // The task, and with it this record, may be freed on the worker thread;
    // WebKit's and JavaScriptCore's objects are let go here, on the main one.
    value.reset();
    pending->reply.reset();
    pending->context.reset();
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    auto* target = static_cast<ViewEndpoint*>(data);
    const std::optional<std::string> text = message_text(message);
    if (!text) {
        reply_now(message, reply, CommandReply::refusal(oversized_message_refusal()));
        return TRUE;
    }
    const char* address = webkit_web_view_get_uri(target->view);
    const CommandCaller caller{target->endpoint.window_label, target->endpoint.web_view_label,
                               address == nullptr ? std::string() : std::string(address)};

    PreparedCommand prepared = target->gate.receive(*text, caller, CommandRateLimit::Clock::now());
    if (const CommandReply* at_once = std::get_if<CommandReply>(&prepared)) {
        reply_now(message, reply, *at_once);
        return TRUE;
    }
    auto* pending = new PendingCommand{
        .work = std::get<CommandWork>(std::move(prepared)),
        .reply = std::unique_ptr<WebKitScriptMessageReply, ScriptReplyUnref>(webkit_script_message_reply_ref(reply)),
        .context = GObjectPtr<JSCContext>(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))),
        .reply_json = std::string(),
    };
    GTask* task = g_task_new(nullptr, nullptr, answer, nullptr);
    g_task_set_task_data(task, pending, [](gpointer data) { delete static_cast<PendingCommand*>(data); });
    g_task_run_in_thread(task, carry_out_on_worker);
    g_object_unref(task);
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
