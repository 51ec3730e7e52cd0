#pragma once
// The desktop asks a program to quit with SIGTERM (log-out) or SIGINT (Ctrl+C
// in a terminal). Both end the event loop like closing the last window, so the
// process exits with status 0 and the web processes can write out the page's
// local storage on their way down.

#include <glib.h>

namespace kavri::shell::gtk {

void quit_loop_on_signals(GMainLoop* loop);

}  // namespace kavri::shell::gtk
