// The shipped app with one addition: when the page has finished loading it
// prints the wall clock (microseconds since the epoch) on stdout and keeps
// running, so scripts/bench.sh can time the cold start and then measure the
// memory of the running app before it ends the process group.

#include <cstdio>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/run_host.h"
#include "shell/gtk/backend_hooks.h"

namespace {

class LoadFinishedProbe final : public kavri::shell::BackendHooks {
public:
    void web_view_created(WebKitWebView* view, GtkWindow*) override {
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    }

private:
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
        if (event != WEBKIT_LOAD_FINISHED) return;
        // Taken first, so printing costs nothing in the figure.
        const gint64 now_us = g_get_real_time();
        std::printf("load-finished %lld\n", static_cast<long long>(now_us));
        std::fflush(stdout);
    }
};

}  // namespace

int main() {
    static LoadFinishedProbe probe;
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    steps.backend.hooks = &probe;
    kavri::app::run_host(std::move(steps));
}
