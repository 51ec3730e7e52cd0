#pragma once
// The web view runtime shared by the windows: one context with a persistent
// profile, so the page's local storage outlives the run, and its web
// processes in WebKit's sandbox wherever that can start.

#include <webkit2/webkit2.h>

#include <string>

#include "result.h"
#include "shell/gtk/gobject_ptr.h"

namespace kavri::shell::gtk {

class BubblewrapTrial;

// Keeps the profile under the user's data and cache folders, in a folder
// named by the application identifier: the same on every run. Turns the
// web process sandbox on if `sandbox_trial` passed.
GObjectPtr<WebKitWebContext> make_persistent_web_context(const std::string& identifier,
                                                         BubblewrapTrial& sandbox_trial);

}  // namespace kavri::shell::gtk
