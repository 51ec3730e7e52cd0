#pragma once
// The window follows the desktop's text size. WebKitGTK enlarges the page by
// the text scale (font_resolution.h) while a window that cannot be resized
// keeps its size, so the lower part of the card (the footer, at 1.5 two of
// the boxes too) would lie beyond the window's edge and out of reach. Instead
// the content area grows by the same factor, so the page keeps its layout of
// the configured size in CSS pixels; where the monitor's work area is too
// small for that, the page is zoomed down so that the whole card fits
// (fit_text_scale). At the default text size nothing changes.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/text_scale_fit.h"

namespace kavri::shell::gtk {

// Sizes `view` (the only child of `window`, which takes its size from it) for
// the current text size, and again whenever the desktop changes it, for as
// long as the view lives. `configured`: the content size at the default
// text size.
void follow_text_size(GtkWindow* window, WebKitWebView* view, LogicalSize configured);

}  // namespace kavri::shell::gtk
