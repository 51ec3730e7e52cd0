#include "shell/gtk/drop_guard.h"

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

void refuse_outside_drops(WebKitWebView* view) {
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
}

}  // namespace kavri::shell::gtk
