#pragma once
// Backend::hand_off on GLib: the work runs in GIO's pool of worker threads
// (a GTask), and its delivery in the main context.

#include "shell/backend.h"

namespace kavri::shell::gtk {

// Called on the main loop's thread.
void hand_off_to_worker(HandOff job);

}  // namespace kavri::shell::gtk
