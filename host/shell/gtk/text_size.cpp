#include "shell/gtk/text_size.h"

#include "shell/gtk/font_resolution.h"

namespace kavri::shell::gtk {
namespace {

constexpr const char* configured_size_key = "kavri-configured-size";

GdkMonitor* monitor_of(GtkWidget* toplevel) {
    GdkDisplay* display = gtk_widget_get_display(toplevel);
    if (GdkWindow* window = gtk_widget_get_window(toplevel)) return gdk_display_get_monitor_at_window(display, window);
    // Not shown yet: the window manager places a new window on the primary
    // monitor (or, where none is named, on the first).
    if (GdkMonitor* primary = gdk_display_get_primary_monitor(display)) return primary;
    return gdk_display_get_monitor(display, 0);
}

// The largest content area the work area leaves: the work area less what the
// window adds around the web view (the frame and title bar, drawn by the
// window manager or by GTK), once the window is shown and that is known.
LogicalSize available_content(GtkWidget* view) {
    GtkWidget* toplevel = gtk_widget_get_toplevel(view);
    GdkMonitor* monitor = monitor_of(toplevel);
    if (monitor == nullptr) return {};
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    LogicalSize available{static_cast<double>(area.width), static_cast<double>(area.height)};
    GdkWindow* window = gtk_widget_get_window(toplevel);
    if (window != nullptr && gtk_widget_get_mapped(toplevel)) {
        GdkRectangle frame{};
        gdk_window_get_frame_extents(window, &frame);
        available.width -= frame.width - gtk_widget_get_allocated_width(view);
        available.height -= frame.height - gtk_widget_get_allocated_height(view);
    }
    return available;
}

double current_text_scale(GtkWidget* view) {
    int xft_dpi = 0;
    g_object_get(gtk_widget_get_settings(view), "gtk-xft-dpi", &xft_dpi, nullptr);
    return text_scale_of_font_resolution(xft_dpi);
}

void fit_view(WebKitWebView* view) {
    const auto* configured = static_cast<const LogicalSize*>(g_object_get_data(G_OBJECT(view), configured_size_key));
    GtkWidget* widget = GTK_WIDGET(view);
    const TextScaleFit fit = fit_text_scale(*configured, current_text_scale(widget), available_content(widget));
    // Both calls do nothing when the value stays, so a fit that changes
    // nothing neither resizes nor redraws.
    gtk_widget_set_size_request(widget, static_cast<int>(fit.content.width), static_cast<int>(fit.content.height));
    if (webkit_web_view_get_zoom_level(view) != fit.page_zoom) webkit_web_view_set_zoom_level(view, fit.page_zoom);
}

void on_font_resolution_changed(WebKitWebView* view) { fit_view(view); }

gboolean on_window_mapped(GtkWidget*, GdkEvent*, WebKitWebView* view) {
    // Now the monitor the window is on and its frame are known.
    fit_view(view);
    return FALSE;
}

}  // namespace

void follow_text_size(GtkWindow* window, WebKitWebView* view, LogicalSize configured) {
    g_object_set_data_full(G_OBJECT(view), configured_size_key, new LogicalSize(configured),
                           [](gpointer size) { delete static_cast<LogicalSize*>(size); });
    fit_view(view);
    // Connected with the view as the handler's object, so the handlers go
    // with the view; the settings object lives as long as the display.
    g_signal_connect_object(gtk_widget_get_settings(GTK_WIDGET(view)), "notify::gtk-xft-dpi",
                            G_CALLBACK(on_font_resolution_changed), view, G_CONNECT_SWAPPED);
    g_signal_connect_object(window, "map-event", G_CALLBACK(on_window_mapped), view, GConnectFlags{});
}

}  // namespace kavri::shell::gtk
