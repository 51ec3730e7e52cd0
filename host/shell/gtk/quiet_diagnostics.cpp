#include "shell/gtk/quiet_diagnostics.h"

#include <glib.h>

namespace kavri::shell::gtk {

void drop_toolkit_diagnostics() {
    // Every g_log call without a handler of its own for its domain, and every
    // structured message, ends at the log writer; GLib allows setting it once.
    g_log_set_writer_func([](GLogLevelFlags, const GLogField*, gsize, gpointer) { return G_LOG_WRITER_HANDLED; },
                          nullptr, nullptr);
    g_set_printerr_handler([](const gchar*) {});
}

}  // namespace kavri::shell::gtk
