#include "shell/gtk/web_process_sandbox.h"

namespace kavri::shell::gtk {
namespace {

// WebKit starts bubblewrap from this fixed path (its build option), so that
// is the program worth asking.
constexpr const char* bubblewrap_path = "/usr/bin/bwrap";

// The same trial WebKit makes inside containers: every namespace at once,
// then `true` inside them. It fails without user namespaces, with a
// bubblewrap that is missing or broken, or under a seccomp policy that
// refuses unshare().
bool bubblewrap_can_start() {
    const char* argv[] = {bubblewrap_path, "--ro-bind", "/", "/", "--proc", "/proc", "--dev", "/dev",
                          "--unshare-all", "true", nullptr};
    gint wait_status = 0;
    const gboolean spawned = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr,
                                          static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL |
                                                                   G_SPAWN_STDERR_TO_DEV_NULL),
                                          nullptr, nullptr, nullptr, nullptr, &wait_status, nullptr);
    return spawned && g_spawn_check_wait_status(wait_status, nullptr);
}

}  // namespace

void enable_web_process_sandbox_where_possible(WebKitWebContext* context) {
    if (bubblewrap_can_start()) webkit_web_context_set_sandbox_enabled(context, TRUE);
}

}  // namespace kavri::shell::gtk
