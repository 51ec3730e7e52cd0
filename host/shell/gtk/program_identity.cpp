#include "shell/gtk/program_identity.h"

#include <gdk/gdk.h>
#include <glib.h>

namespace kavri::shell::gtk {

void set_program_identity(const std::string& identifier) {
    // The program name is WM_CLASS's instance part and, on Wayland, the
    // toplevel's app_id; the class would otherwise be the name capitalised
    // ("Ch.nalto..."), so it is set to the same text.
    g_set_prgname(identifier.c_str());
    gdk_set_program_class(identifier.c_str());
}

}  // namespace kavri::shell::gtk
