#pragma once
// What the bench programs learn from inside the page: a test-only user script
// posts a message from the page's animation frames, and the host side stamps
// its arrival. Shared by the app's probes and the bare WebKitGTK floor, so
// every side is timed the same way.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace kavri::bench {

// Prints "load-finished <us>" when the web view reports the load finished and
// "card-painted <us>" when the first animation frame after #root has content
// runs (wall clock, microseconds since the epoch; each taken before printing)
// on stdout. Attach before the first navigation.
void attach_startup_probe(WebKitWebView* view);

// The start-up timeline beside those two stamps, printed the same way:
// "gtk-ready" when the toolkit has opened the display (call it then), and
// "web-process-requested" each time `context` is about to launch a web
// process (WebKit emits initialize-web-extensions right before).
void print_gtk_ready();
void attach_web_process_probe(WebKitWebContext* context);

// The page script behind "card-painted": it posts that text from the first
// animation frame in which #root has content.
extern const char* const card_painted_script;

// Calls `on_message` with the text that the page's probe scripts post, at
// the moment the host receives it.
void on_page_message(WebKitWebView* view, std::function<void(const std::string&)> on_message);

// Adds `source` as a script that runs at the start of every page load.
void add_page_script(WebKitWebView* view, const char* source);

}  // namespace kavri::bench
