#include "shell/gtk/web_process_sandbox.h"

#include <sys/wait.h>

#include <cerrno>

namespace kavri::shell::gtk {
namespace {

// WebKit starts bubblewrap from this fixed path (its build option), so that
// is the program worth asking.
constexpr const char* bubblewrap_path = "/usr/bin/bwrap";

}  // namespace

// The same trial WebKit makes inside containers: every namespace at once,
// then `true` inside them. It fails without user namespaces, with a
// bubblewrap that is missing or broken, or under a seccomp policy that
// refuses unshare().
BubblewrapTrial::BubblewrapTrial() {
    const char* argv[] = {bubblewrap_path, "--ro-bind", "/", "/", "--proc", "/proc", "--dev", "/dev",
                          "--unshare-all", "true", nullptr};
    GPid child = 0;
    // Leaving the descriptors to close-on-exec lets GLib start bubblewrap
    // with posix_spawn, which shares our memory until the exec, instead of
    // fork, which copies the page tables of a process that already maps GTK
    // and WebKit: that copy cost more than the rest of the trial's start,
    // on the main thread, before the toolkit opens the display. All that
    // this process has opened by now is close-on-exec, so bubblewrap gets
    // only the three standard streams (two of them /dev/null) and whatever
    // our own parent left open to us. GLib 2.74 (Debian 12) takes
    // posix_spawn only when it need not close descriptors itself; the flag
    // can go when it takes posix_spawn either way.
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_LEAVE_DESCRIPTORS_OPEN |
                                                G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
    if (g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, flags, nullptr, nullptr, &child, nullptr)) {
        child_ = child;
    } else {
        passed_ = false;
    }
}

BubblewrapTrial::~BubblewrapTrial() { passed(); }

bool BubblewrapTrial::passed() {
    if (!passed_) {
        int wait_status = 0;
        pid_t reaped = 0;
        do {
            reaped = waitpid(*child_, &wait_status, 0);
        } while (reaped < 0 && errno == EINTR);
        passed_ = reaped == *child_ && g_spawn_check_wait_status(wait_status, nullptr);
        g_spawn_close_pid(*child_);
    }
    return *passed_;
}

}  // namespace kavri::shell::gtk
