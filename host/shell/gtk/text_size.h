#pragma once
// The window follows the desktop's text size. WebKitGTK enlarges the page by
// the text scale (font_resolution.h) while a window that cannot be resized
// keeps its size, so the lower part of the card (the footer, at 1.5 two of
// the boxes too) would lie beyond the window's edge and out of reach. Instead
// the content area grows by the same factor, so the page keeps its layout of
// the configured size in CSS pixels; where the monitor's work area is too
// small for that, the page is zoomed down so that the whole card fits
// (fit_text_scale). At the default text size nothing changes.
//
// Answers WebKitGTK's zoom by the font resolution (font_resolution.h, as
// measured with WebKitGTK 2.50 and GTK 3.24 on Debian 12); goes when the
// web view no longer enlarges the page with the desktop's text size.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/text_scale_fit.h"

namespace kavri::shell::gtk {

// The window's child: `view` laid over a placeholder that carries the content
// size for the current text size, and again whenever the desktop changes it,
// for as long as the view lives. The web view cannot carry the size itself:
// in WebKitGTK 2.50 it asks for at least the size its page last had, so a
// window grown with it would never shrink back. The placeholder goes, and the
// size request moves back onto the view, once the view's own request stops
// holding on to its page's last size. `configured`: the content size at the
// default text size.
GtkWidget* sized_for_text(WebKitWebView* view, LogicalSize configured);

}  // namespace kavri::shell::gtk
