/*
 * Turns two Unix signals into an ordinary end of the GLib main loop.
 */
#include "shell/gtk/quit_signals.h"

#include <glib-unix.h>

#include <csignal>
#include <initializer_list>

namespace kavri::shell::gtk {

void quit_loop_on_signals(GMainLoop* loop) {
    for (const int signal_number : {SIGTERM, SIGINT}) {
        g_unix_signal_add(
            signal_number,
            [](gpointer data) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                // Keeps the source installed, so a repeated signal also comes here instead of
                // killing the process.
                return G_SOURCE_CONTINUE;
            },
            loop);
    }
}

}  // namespace kavri::shell::gtk
