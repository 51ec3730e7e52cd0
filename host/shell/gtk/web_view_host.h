#pragma once
// One window's web view, once WebKit has made it: its settings, the refusal
// of drops from other programs, and the reload after its web process died.

#include <webkit2/webkit2.h>

#include <string>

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

// A web process can die under the window (a crash, the system's out-of-memory
// killer, a kill from outside). WebKit then leaves the web view without a
// page for the rest of the run. This loads the page again from the
// application origin, so the user gets the calculator back with the language
// and theme that the page keeps in local storage; the terms typed at that
// moment are lost with the process. It logs nothing, like the rest of the
// shipped program, and gives up after three reloads within a minute.
//
// Watches `view` for as long as it lives; `start_url` is the page to load.
void reload_when_web_process_dies(WebKitWebView* view, std::string start_url);

}  // namespace kavri::shell::gtk
