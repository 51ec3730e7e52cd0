#pragma once
// A web process can die under the window (a crash, the system's out-of-memory
// killer, a kill from outside). WebKitGTK 2.50 then leaves the web view
// without a page for the rest of the run: it reports the death
// ("web-process-terminated") but loads nothing again by itself. This loads
// the page again from the application origin, so the user gets the
// calculator back with the language and theme that the page keeps in local
// storage; the terms typed at that moment are lost with the process. It logs
// nothing, like the rest of the shipped program, and gives up after three
// reloads within a minute (shell/reload_budget.h).
//
// Goes when WebKitGTK reloads a view after its web process died on its own;
// until then each program has to.

#include <webkit2/webkit2.h>

#include <string>

namespace kavri::shell::gtk {

// Watches `view` for as long as it lives; `start_url` is the page to load.
void reload_when_web_process_dies(WebKitWebView* view, std::string start_url);

}  // namespace kavri::shell::gtk
