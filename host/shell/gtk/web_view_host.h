#pragma once
// One window's web view, from its creation to its first navigation: the
// content manager with HostBridge and the page scripts, the view in the
// shared web context, its settings, the navigation guard, the command
// bridge, the refusal of drops from other programs, the editing-only menu
// and the reload after a dead web process. The window around the view and
// the event loop are the backend's (gtk_backend.h).

#include <webkit2/webkit2.h>

#include "result.h"
#include "shell/backend.h"
#include "shell/gtk/backend_hooks.h"

namespace kavri::shell::gtk {

struct WebViewSetup {
    WebKitWebContext* context = nullptr;  // shared by the windows
    const WindowSpec* spec = nullptr;     // read during the calls; its bridge must outlive the view
    Backend* backend = nullptr;           // runs the commands' work
    BackendHooks* hooks = nullptr;        // must outlive the view
};

// The new view, floating: the container it is put in takes it. Called on the
// loop's thread.
Result<WebKitWebView*> create_web_view(const WebViewSetup& setup);

// Loads the start page, unless the hooks leave the first navigation to
// WebDriver. Called once the view is in its window and the hooks have been
// shown it, so that what they connect there sees the first load from its
// start.
void navigate_to_start(WebKitWebView* view, const WebViewSetup& setup);

}  // namespace kavri::shell::gtk
