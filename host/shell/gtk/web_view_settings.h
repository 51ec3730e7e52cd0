/*
 * Fits a web view's WebKit settings to the window's configuration.
 */
#pragma once

#include <webkit2/webkit2.h>

#include "config/window_settings.h"

namespace kavri::shell::gtk {

void apply_web_view_settings(WebKitWebView* view, const config::WindowSettings& settings);

}  // namespace kavri::shell::gtk
