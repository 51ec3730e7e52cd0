#include "shell/gtk/web_view_host.h"

namespace kavri::shell::gtk {
namespace {

// GTK names the source widget only for drags started in this process; in
// this window that is the web view's own drag of page content.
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

}  // namespace

void apply_web_view_settings(WebKitWebView* view, const config::WindowSettings& settings) {
    WebKitSettings* web = webkit_web_view_get_settings(view);
    // The page is one small card: drawing it without the GPU compositor looks
    // the same here and keeps the web process about 90 MiB smaller.
    webkit_settings_set_hardware_acceleration_policy(web, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_javascript(web, !settings.javascript_disabled);
    webkit_settings_set_enable_developer_extras(web, config::developer_tools_enabled(settings.devtools));
}

void refuse_outside_drops(WebKitWebView* view) {
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
}

}  // namespace kavri::shell::gtk
