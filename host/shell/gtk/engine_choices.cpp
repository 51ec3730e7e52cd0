#include "shell/gtk/engine_choices.h"

#include <cstdlib>

namespace kavri::shell::gtk {

void make_engine_choices() {
    // Set, not merely defaulted: the program reads no environment, so what
    // the engine is told does not depend on what the caller had set.
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
    setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", 1);
    setenv("JSC_useJIT", "false", 1);
}

}  // namespace kavri::shell::gtk
