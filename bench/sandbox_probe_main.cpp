// The shipped app, with the web process sandbox as shipped or turned off, for
// the bench that measures what the sandbox costs. Like the start-up probe it
// prints the wall clock (microseconds since the epoch) on stdout when the
// page has finished loading, and keeps running until the bench ends it.
//   naltokavri-sandbox-probe sandbox|no-sandbox

#include <cstdio>
#include <string_view>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/run_host.h"
#include "shell/gtk/backend_hooks.h"

namespace {

class SandboxProbe final : public kavri::shell::BackendHooks {
public:
    explicit SandboxProbe(bool sandbox) : sandbox_(sandbox) {}

    // Runs after the shell has chosen the sandbox, before any web process.
    void configure_context(WebKitWebContext* context) override {
        if (!sandbox_) webkit_web_context_set_sandbox_enabled(context, FALSE);
    }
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

    bool sandbox_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode != "sandbox" && mode != "no-sandbox") {
        std::fprintf(stderr, "usage: %s sandbox|no-sandbox\n", argv[0]);
        return 2;
    }
    static SandboxProbe probe(mode == "sandbox");
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    steps.backend.hooks = &probe;
    kavri::app::run_host(std::move(steps));
}
