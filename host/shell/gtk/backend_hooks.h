#pragma once
// Extension points of the GTK backend for test executables only: WebDriver
// automation and fault injection. The shipped program passes no hooks.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

#include "result.h"

namespace kavri::shell {

struct BackendHooks {
    virtual ~BackendHooks() = default;

    // Called once, as soon as the toolkit has opened the display.
    virtual void toolkit_ready() {}
    // Called once, before any web process exists.
    virtual void configure_context(WebKitWebContext*) {}
    // A web view that WebDriver controls must say so when it is constructed.
    virtual bool controlled_by_automation() const { return false; }
    // Runs just before a web view is created; an error stops the set-up.
    virtual Result<Done> before_web_view() { return Done{}; }
    // Under automation WebDriver makes the first navigation itself.
    virtual bool navigate_at_start() const { return true; }
    virtual void web_view_created(WebKitWebView*, GtkWindow*) {}
    // The navigation policy keeps every frame on the application origin. A
    // test that must show what the bridge does for a foreign document lets
    // that one navigation through here.
    virtual bool lets_refused_navigation_through(std::string_view /*address*/) { return false; }
};

}  // namespace kavri::shell
