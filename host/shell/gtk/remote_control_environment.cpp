/*
 * Takes WebKit's remote inspector and sandbox override variables out of this process's
 * environment.
 */
#include "shell/gtk/remote_control_environment.h"

#include <cstdlib>
#include <initializer_list>

namespace kavri::shell::gtk {

void remove_remote_control_environment() {
    for (const char* name : {"WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER",
                             "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "WEBKIT_ENABLE_DEBUG_PERMISSIONS_IN_SANDBOX"}) {
        // A name that is not set is no error.
        unsetenv(name);
    }
}

}  // namespace kavri::shell::gtk
