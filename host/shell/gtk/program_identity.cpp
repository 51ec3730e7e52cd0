/*
 * Hands the program's identifier to GLib as the program name and to GDK as the window class.
 */
#include "shell/gtk/program_identity.h"

#include <gdk/gdk.h>
#include <glib.h>

namespace kavri::shell::gtk {

void set_program_name(const std::string& identifier) { g_set_prgname(identifier.c_str()); }

void set_window_class(const std::string& identifier) { gdk_set_program_class(identifier.c_str()); }

}  // namespace kavri::shell::gtk
