#pragma once
// Applies the navigation policy to a web view's "decide-policy" events.

#include <webkit2/webkit2.h>

#include "shell/gtk/backend_hooks.h"

namespace kavri::shell::gtk {

// `hooks` must outlive the view.
void guard_navigation(WebKitWebView* view, BackendHooks& hooks);

}  // namespace kavri::shell::gtk
