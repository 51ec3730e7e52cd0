#include "shell/gtk/text_size.h"

#include "shell/gtk/font_resolution.h"

namespace kavri::shell::gtk {
namespace {

struct TextSizing {
    LogicalSize configured;
    GtkWidget* content = nullptr;  // the placeholder under the view, which carries the size
};

constexpr const char* sizing_key = "kavri-text-sizing";

GdkMonitor* monitor_of(GtkWidget* toplevel) {
    GdkDisplay* display = gtk_widget_get_display(toplevel);
    if (GdkWindow* window = gtk_widget_get_window(toplevel)) return gdk_display_get_monitor_at_window(display, window);
    // Not shown yet: the window manager places a new window on the primary
    // monitor (or, where none is named, on the first).
    if (GdkMonitor* primary = gdk_display_get_primary_monitor(display)) return primary;
    return gdk_display_get_monitor(display, 0);
}

// The largest content area the work area leaves: the work area less what the
// window adds around its content (the frame and title bar, drawn by the
// window manager or by GTK), once the window is shown and that is known.
LogicalSize available_content(GtkWidget* content) {
    GtkWidget* toplevel = gtk_widget_get_toplevel(content);
    GdkMonitor* monitor = monitor_of(toplevel);
    if (monitor == nullptr) return {};
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    LogicalSize available{static_cast<double>(area.width), static_cast<double>(area.height)};
    GdkWindow* window = gtk_widget_get_window(toplevel);
    if (window != nullptr && gtk_widget_get_mapped(toplevel)) {
        GdkRectangle frame{};
        gdk_window_get_frame_extents(window, &frame);
        available.width -= frame.width - gtk_widget_get_allocated_width(content);
        available.height -= frame.height - gtk_widget_get_allocated_height(content);
    }
    return available;
}

double current_text_scale(GtkWidget* view) {
    int xft_dpi = 0;
    g_object_get(gtk_widget_get_settings(view), "gtk-xft-dpi", &xft_dpi, nullptr);
    return text_scale_of_font_resolution(xft_dpi);
}

void fit_view(WebKitWebView* view) {
    const auto* sizing = static_cast<const TextSizing*>(g_object_get_data(G_OBJECT(view), sizing_key));
    GtkWidget* widget = sizing->content;
    const TextScaleFit fit = fit_text_scale(sizing->configured, current_text_scale(widget), available_content(widget));
    // A fit that changes nothing neither resizes nor redraws.
    const int width = static_cast<int>(fit.content.width);
    const int height = static_cast<int>(fit.content.height);
    int old_width = 0;
    int old_height = 0;
    gtk_widget_get_size_request(widget, &old_width, &old_height);
    if (width != old_width || height != old_height) {
        gtk_widget_set_size_request(widget, width, height);
        // A GTK 3.24 window grows to a larger child on its own but keeps its
        // size when the child shrinks; asked for the smallest size, it is
        // clamped to what the child needs. Goes when the toolkit shrinks a
        // window to its child by itself.
        if (GtkWidget* toplevel = gtk_widget_get_toplevel(widget); GTK_IS_WINDOW(toplevel)) {
            gtk_window_resize(GTK_WINDOW(toplevel), 1, 1);
        }
    }
    if (webkit_web_view_get_zoom_level(view) != fit.page_zoom) webkit_web_view_set_zoom_level(view, fit.page_zoom);
}

void on_font_resolution_changed(WebKitWebView* view) { fit_view(view); }

void on_content_mapped(WebKitWebView* view) {
    // Now the monitor the window is on (and often its frame) is known.
    fit_view(view);
}

}  // namespace

GtkWidget* sized_for_text(WebKitWebView* view, LogicalSize configured) {
    // The view fills the overlay, whose size is its main child's: the
    // placeholder's size request alone.
    GtkWidget* overlay = gtk_overlay_new();
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(overlay), content);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), GTK_WIDGET(view));
    // A plain wrapper for screen readers, as the window's child was before
    // (a GTK 3.24 overlay calls itself a panel); goes with the overlay.
    atk_object_set_role(gtk_widget_get_accessible(overlay), ATK_ROLE_FILLER);
    g_object_set_data_full(G_OBJECT(view), sizing_key, new TextSizing{configured, content},
                           [](gpointer sizing) { delete static_cast<TextSizing*>(sizing); });
    fit_view(view);
    // Connected with the view as the handler's object, so the handlers go
    // with the view; the settings object lives as long as the display.
    g_signal_connect_object(gtk_widget_get_settings(GTK_WIDGET(view)), "notify::gtk-xft-dpi",
                            G_CALLBACK(on_font_resolution_changed), view, G_CONNECT_SWAPPED);
    g_signal_connect_object(content, "map", G_CALLBACK(on_content_mapped), view, G_CONNECT_SWAPPED);
    return overlay;
}

}  // namespace kavri::shell::gtk
