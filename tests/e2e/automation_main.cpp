// The app as WebDriver (WebKitWebDriver) can drive it: the same start-up and
// page, with automation allowed. Built for the end-to-end tests only; the
// shipped executable has none of this.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/run_host.h"
#include "config/product.h"
#include "config/semantic_version.h"
#include "shell/gtk/backend_hooks.h"

namespace {

class AutomationHooks final : public kavri::shell::BackendHooks {
public:
    void configure_context(WebKitWebContext* context) override {
        webkit_web_context_set_automation_allowed(context, TRUE);
        g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), this);
    }
    bool controlled_by_automation() const override { return true; }
    // WebDriver makes the first navigation; loading a page before it makes
    // the driver's navigate hang.
    bool navigate_at_start() const override { return false; }
    // KAVRI_E2E_LET_THROUGH names one foreign address that a test loads into
    // the view to show the command bridge's own origin check; the navigation
    // policy lets that address through once.
    bool lets_refused_navigation_through(std::string_view address) override {
        if (!let_through_ || address != *let_through_) return false;
        let_through_.reset();
        return true;
    }
    void web_view_created(WebKitWebView* view, GtkWindow* window) override {
        view_ = view;
        // WebDriver closes the window through the view's "close" signal.
        g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
    }

private:
    static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, AutomationHooks* self) {
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, std::string(kavri::config::product_name).c_str());
        const auto version = kavri::config::parse_semantic_version(kavri::config::version_text);
        if (version) {
            webkit_application_info_set_version(info, version.value().major, version.value().minor,
                                                version.value().patch);
        }
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
    }
    static WebKitWebView* on_create_web_view(WebKitAutomationSession*, AutomationHooks* self) { return self->view_; }

    WebKitWebView* view_ = nullptr;
    std::optional<std::string> let_through_ = [] {
        const char* address = std::getenv("KAVRI_E2E_LET_THROUGH");
        return address == nullptr ? std::nullopt : std::optional<std::string>(address);
    }();
};

}  // namespace

int main() {
    static AutomationHooks hooks;
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    steps.backend.hooks = &hooks;
    steps.backend.keep_diagnostics = true;
    // WebDriver reaches the app through WEBKIT_INSPECTOR_SERVER.
    steps.backend.keep_remote_control_environment = true;
    kavri::app::run_host(std::move(steps));
}
