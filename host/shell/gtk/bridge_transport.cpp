#include "shell/gtk/bridge_transport.h"

#include <gio/gio.h>
#include <jsc/jsc.h>

#include "shell/gtk/gobject_ptr.h"
#include "shell/host_bridge_script.h"

namespace kavri::shell::gtk {
namespace {

constexpr const char* handler_name = "kavriHost";

struct ViewEndpoint {
    BridgeEndpoint endpoint;
    WebKitWebView* view;  // owns the content manager, so outlives this
};

struct ScriptReplyUnref {
    void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
};

// One command on its way: filled on the main thread, carried out on a
// worker, answered on the main thread again.
struct PendingCommand {
    const CommandBridge* bridge;
    CommandCaller caller;
    std::string message;
    std::unique_ptr<WebKitScriptMessageReply, ScriptReplyUnref> reply;
    GObjectPtr<JSCContext> context;  // makes the reply value
    std::string reply_json;
};

void carry_out(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* pending = static_cast<PendingCommand*>(data);
    pending->reply_json = pending->bridge->handle_message(pending->message, pending->caller).bridge_json();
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
    const auto* target = static_cast<const ViewEndpoint*>(data);
    const char* address = webkit_web_view_get_uri(target->view);

    auto* pending = new PendingCommand{
        .bridge = target->endpoint.bridge,
        .caller = CommandCaller{target->endpoint.window_label, target->endpoint.web_view_label,
                                address == nullptr ? std::string() : std::string(address)},
        .message = std::string(),
        .reply = std::unique_ptr<WebKitScriptMessageReply, ScriptReplyUnref>(webkit_script_message_reply_ref(reply)),
        .context = GObjectPtr<JSCContext>(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))),
        .reply_json = std::string(),
    };
    // The bridge script posts text; anything else is not one of its messages
    // and stays empty, which the bridge refuses.
    if (jsc_value_is_string(message)) pending->message = GCharPtr(jsc_value_to_string(message)).get();

    GTask* task = g_task_new(nullptr, nullptr, answer, nullptr);
    g_task_set_task_data(task, pending, [](gpointer data) { delete static_cast<PendingCommand*>(data); });
    g_task_run_in_thread(task, carry_out);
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
    g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_message), new ViewEndpoint{std::move(endpoint), view},
                          [](gpointer data, GClosure*) { delete static_cast<ViewEndpoint*>(data); },
                          GConnectFlags(0));
}

}  // namespace kavri::shell::gtk
