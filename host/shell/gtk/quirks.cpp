#include "shell/gtk/quirks.h"

#include <gdk/gdk.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "shell/callers_environment.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kavri::shell::gtk {
namespace {

// Blocks up to this size come from the heap: glibc's own upper bound for
// the threshold it would otherwise move.
constexpr int heap_mmap_threshold_bytes = 32 * 1024 * 1024;
// A free top of the heap larger than this goes back to the system at once.
// Smaller, and the web process would give back and fault in again, at
// every keystroke, pages that drawing the key needs (measured: a few
// milliseconds more from key to result at 128 KiB).
constexpr int heap_trim_threshold_bytes = 1024 * 1024;

gboolean trim_heap(gpointer) {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return G_SOURCE_REMOVE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(&on_load_changed), nullptr);
    // At low priority, so the first frames of the card are not kept waiting.
    g_idle_add_full(G_PRIORITY_LOW, trim_heap, nullptr, nullptr);
}

// The changes below are for this process and its web engine only: the
// caller's values are recorded first, and the programs we start get them
// back (shell/callers_environment.h).
void set_for_ourselves(const char* name, const char* value) {
    shell::remember_callers_variable(name);
    setenv(name, value, 1);
}

void remove_for_ourselves(const char* name) {
    shell::remember_callers_variable(name);
    unsetenv(name);
}

}  // namespace

void remove_remote_control_environment() {
    for (const char* name : {"WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER",
                             "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "WEBKIT_ENABLE_DEBUG_PERMISSIONS_IN_SANDBOX"}) {
        remove_for_ourselves(name);
    }
}

void remove_snap_identity() {
    for (const char* name : {"SNAP", "SNAP_NAME", "SNAP_REVISION"}) remove_for_ourselves(name);
}

void make_engine_choices() {
    // Set, not merely defaulted: the program reads no environment, so what
    // the engine is told does not depend on what the caller had set.
    set_for_ourselves("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
    set_for_ourselves("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null");
    set_for_ourselves("JSC_useJIT", "false");
    // After the caller's own tunables, which glibc reads in order, so that
    // they still hold and ours hold for the two thresholds.
    const char* callers_tunables = std::getenv("GLIBC_TUNABLES");
    const std::string thresholds = "glibc.malloc.mmap_threshold=" + std::to_string(heap_mmap_threshold_bytes) +
                                   ":glibc.malloc.trim_threshold=" + std::to_string(heap_trim_threshold_bytes);
    const std::string tunables = callers_tunables != nullptr && *callers_tunables != '\0'
                                     ? std::string(callers_tunables) + ":" + thresholds
                                     : thresholds;
    set_for_ourselves("GLIBC_TUNABLES", tunables.c_str());
}

void drop_toolkit_diagnostics() {
    // Every g_log call without a handler of its own for its domain, and every
    // structured message, ends at the log writer; GLib allows setting it once.
    g_log_set_writer_func([](GLogLevelFlags, const GLogField*, gsize, gpointer) { return G_LOG_WRITER_HANDLED; },
                          nullptr, nullptr);
    g_set_printerr_handler([](const gchar*) {});
}

void quit_loop_on_signals(GMainLoop* loop) {
    for (const int signal_number : {SIGTERM, SIGINT}) {
        g_unix_signal_add(
            signal_number,
            [](gpointer data) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_CONTINUE;
            },
            loop);
    }
}

void set_program_name(const std::string& identifier) { g_set_prgname(identifier.c_str()); }

void set_window_class(const std::string& identifier) { gdk_set_program_class(identifier.c_str()); }

void trim_heap_after_first_load(WebKitWebView* view) {
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

}  // namespace kavri::shell::gtk
