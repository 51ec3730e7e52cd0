#include "shell/gtk/process_recovery.h"

#include "shell/reload_budget.h"

namespace kavri::shell::gtk {
namespace {

struct Recovery {
    std::string start_url;
    ReloadBudget budget;
};

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
    // Only the program itself ends a web process through the API, and then
    // it means it.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    auto* recovery = static_cast<Recovery*>(data);
    if (!recovery->budget.allow(ReloadBudget::Clock::now())) return;
    webkit_web_view_load_uri(view, recovery->start_url.c_str());
}

}  // namespace

void reload_when_web_process_dies(WebKitWebView* view, std::string start_url) {
    g_signal_connect_data(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                          new Recovery{std::move(start_url), {}},
                          [](gpointer data, GClosure*) { delete static_cast<Recovery*>(data); }, GConnectFlags{});
}

}  // namespace kavri::shell::gtk
