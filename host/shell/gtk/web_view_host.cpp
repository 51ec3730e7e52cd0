#include "shell/gtk/web_view_host.h"

#include <string>
#include <vector>

#include "shell/gtk/bridge_transport.h"
#include "shell/gtk/context_menu.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/navigation_guard.h"
#include "shell/gtk/process_recovery.h"
#include "shell/gtk/quirks.h"

namespace kavri::shell::gtk {
namespace {

GObjectPtr<WebKitUserContentManager> make_content_manager(const WindowSpec& spec) {
    GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
    // HostBridge first: the plugins' scripts use it.
    std::vector<std::string> scripts{gtk_host_bridge_script()};
    scripts.insert(scripts.end(), spec.page_scripts.begin(), spec.page_scripts.end());
    for (const std::string& source : scripts) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(manager.get(), script);
        webkit_user_script_unref(script);
    }
    return manager;
}

void apply_web_view_settings(WebKitWebView* view, const config::WindowSettings& settings) {
    WebKitSettings* web = webkit_web_view_get_settings(view);
    // The page is one small card: drawing it without the GPU compositor looks
    // the same here and keeps the web process about 90 MiB smaller (WebKitGTK
    // 2.50 on Debian 12). It stays while the page is a card that the CPU
    // draws at no visible cost.
    webkit_settings_set_hardware_acceleration_policy(web, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_javascript(web, !settings.javascript_disabled);
    webkit_settings_set_enable_developer_extras(web, config::developer_tools_enabled(settings.devtools));
}

// Drops from other programs onto the web view: a file from the file manager,
// an address from a browser. The page has no use for them, and WebKit would
// otherwise show the dropped document in place of the page or type the
// address into the field under the pointer. Drags that start inside the
// page (text moved from one field to another) stay WebKit's.
//
// Every drag that comes from outside the web view is refused: the pointer
// shows that nothing can be dropped, and a drop does nothing. GTK names the
// source widget only for drags started in this process; in this window that
// is the web view's own drag of page content.
//
// WebKitGTK 2.50 (Debian 12) has no setting that refuses only the drops from
// other programs; these handlers go when it has one.
bool comes_from_outside(GdkDragContext* context) { return gtk_drag_get_source_widget(context) == nullptr; }

// These handlers run before WebKit's own (the signals run their class
// handler last), and returning TRUE ends the signal there.
gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
    if (!comes_from_outside(context)) return FALSE;
    gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
    return TRUE;
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
    if (!comes_from_outside(context)) return FALSE;
    gtk_drag_finish(context, FALSE, FALSE, time);
    return TRUE;
}

void refuse_outside_drops(WebKitWebView* view) {
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
}

}  // namespace

Result<WebKitWebView*> create_web_view(const WebViewSetup& setup) {
    const WindowSpec& spec = *setup.spec;
    const config::WindowSettings& settings = *spec.settings;
    GObjectPtr<WebKitUserContentManager> content = make_content_manager(spec);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,                              //
                                              "web-context", setup.context,                      //
                                              "user-content-manager", content.get(),             //
                                              "is-controlled-by-automation",                     //
                                              setup.hooks->controlled_by_automation(), nullptr));
    if (view == nullptr) return Error{"failed to create the web view"};
    apply_web_view_settings(view, settings);
    trim_heap_after_first_load(view);
    guard_navigation(view, *setup.hooks);
    // The view's own content manager tells the bridge which view is asking;
    // the web view of a window carries the window's label.
    connect_command_bridge(content.get(), view,
                           BridgeEndpoint{spec.bridge, setup.backend, settings.label, settings.label});
    refuse_outside_drops(view);
    keep_only_editing_menu(view);
    reload_when_web_process_dies(view, spec.start_url);
    return view;
}

void navigate_to_start(WebKitWebView* view, const WebViewSetup& setup) {
    if (setup.hooks->navigate_at_start()) webkit_web_view_load_uri(view, setup.spec->start_url.c_str());
}

}  // namespace kavri::shell::gtk
