#pragma once
// One window's web view, once WebKit has made it: its settings and the
// refusal of drops from other programs.

#include <webkit2/webkit2.h>

#include "config/window_settings.h"

namespace kavri::shell::gtk {

void apply_web_view_settings(WebKitWebView* view, const config::WindowSettings& settings);

// Drops from other programs onto the web view: a file from the file manager,
// an address from a browser. The page has no use for them, and WebKit would
// otherwise show the dropped document in place of the page or type the
// address into the field under the pointer. Drags that start inside the
// page (text moved from one field to another) stay WebKit's.
//
// Refuses every drag that comes from outside the web view: the pointer shows
// that nothing can be dropped, and a drop does nothing.
void refuse_outside_drops(WebKitWebView* view);

}  // namespace kavri::shell::gtk
