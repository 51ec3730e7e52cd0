/*
 * Puts test scripts into a web view and prints the moments that they and WebKit report. A page
 * script posts text to the message handler, WebKit raises a signal on the view's content manager,
 * and on_script_message passes the text to the callback kept with that signal connection.
 * attach_startup_probe joins this path with the load signal, so both stamps come out of one call.
 */
#include "page_probe.h"

#include <cstdio>
#include <memory>

namespace kavri::bench {
namespace {

// The injected scripts spell this name out after window.webkit.messageHandlers, so a change here
// must be made in them too.
constexpr const char* message_handler = "kavriProbe";

}  // namespace

// Polls #root once per animation frame; the first frame in which it has
// content is the one that draws the card.
const char* const card_painted_script = R"js(
(() => {
  const waitForCard = () => {
    const root = document.getElementById('root');
    if (root && root.childElementCount > 0) {
      window.webkit.messageHandlers.kavriProbe.postMessage('card-painted');
      return;
    }
    requestAnimationFrame(waitForCard);
  };
  requestAnimationFrame(waitForCard);
})();
)js";

namespace {

void print_stamp(const char* what, gint64 wall_us) {
    std::printf("%s %lld\n", what, static_cast<long long>(wall_us));
    // Stdout into a pipe is block buffered, so without the flush a reader would get the stamp
    // late.
    std::fflush(stdout);
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    print_stamp("load-finished", g_get_real_time());
}

using MessageCallback = std::function<void(const std::string&)>;

// The 4.1 API still hands a script message over as a WebKitJavascriptResult.
void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    std::unique_ptr<char, decltype(&g_free)> text(jsc_value_to_string(value), &g_free);
    (*static_cast<MessageCallback*>(data))(text ? text.get() : "");
}

}  // namespace

void add_page_script(WebKitWebView* view, const char* source) {
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    // Injection at document start puts the script in place before the page's own scripts run; the
    // two null lists leave it unrestricted by URL.
    WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

void on_page_message(WebKitWebView* view, MessageCallback on_message) {
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    webkit_user_content_manager_register_script_message_handler(content, message_handler);
    const std::string signal = std::string("script-message-received::") + message_handler;
    // The signal outlasts this call, so the callback is moved to the heap and the connection owns
    // it: the notifier deletes it on disconnect. Whatever it captures must live that long.
    g_signal_connect_data(content, signal.c_str(), G_CALLBACK(on_script_message),
                          new MessageCallback(std::move(on_message)),
                          [](gpointer data, GClosure*) { delete static_cast<MessageCallback*>(data); },
                          GConnectFlags{});
}

void print_gtk_ready() { print_stamp("gtk-ready", g_get_real_time()); }

void attach_web_process_probe(WebKitWebContext* context) {
    // The unary plus turns the lambda into a plain function pointer, which the G_CALLBACK cast
    // needs.
    g_signal_connect(context, "initialize-web-extensions",
                     G_CALLBACK(+[](WebKitWebContext*, gpointer) {
                         print_stamp("web-process-requested", g_get_real_time());
                     }),
                     nullptr);
}

void attach_startup_probe(WebKitWebView* view) {
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    add_page_script(view, card_painted_script);
    on_page_message(view, [](const std::string& text) {
        const gint64 now_us = g_get_real_time();
        if (text == "card-painted") print_stamp("card-painted", now_us);
    });
}

}  // namespace kavri::bench
