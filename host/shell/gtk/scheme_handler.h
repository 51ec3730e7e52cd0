#pragma once
// Answers the web view's requests for the application scheme from the asset
// server, on the main thread, before returning.

#include <webkit2/webkit2.h>

#include "assets/asset_server.h"

namespace kavri::shell::gtk {

// Registers the application scheme on the context (secure, CORS-enabled; not
// "local", which in WebKitGTK 2.50 hides response headers from the page and
// blocks the module script). `server` must outlive the context.
void register_application_scheme(WebKitWebContext* context, const assets::AssetServer& server);

}  // namespace kavri::shell::gtk
