// The shipped app with one addition: it prints on stdout when the page has
// loaded and when the card is first painted (page_probe.h) and keeps running,
// so the bench can time the cold start and then measure the memory of the
// running app before it ends the process group.
//   naltokavri-startup-probe [setting to try ...]   (names in settings_trials.cpp,
//                                                    or feature:Identifier to turn one off)

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/run_host.h"
#include "page_probe.h"
#include "settings_trials.h"
#include "shell/gtk/backend_hooks.h"

namespace {

class StartupProbe final : public kavri::shell::BackendHooks {
public:
    explicit StartupProbe(kavri::bench::ChosenTrials chosen) : chosen_(std::move(chosen)) {}

    void toolkit_ready() override { kavri::bench::print_gtk_ready(); }

    void configure_context(WebKitWebContext* context) override {
        kavri::bench::attach_web_process_probe(context);
        for (const auto* trial : chosen_.trials) {
            if (trial->apply_to_context) trial->apply_to_context(context);
        }
    }

    void web_view_created(WebKitWebView* view, GtkWindow*) override {
        for (const auto* trial : chosen_.trials) {
            if (trial->apply_to_view) trial->apply_to_view(view);
        }
        if (!kavri::bench::turn_off_features(view, chosen_)) {
            std::fprintf(stderr, "naltokavri-startup-probe: a feature to turn off does not exist\n");
            std::exit(2);
        }
        kavri::bench::attach_startup_probe(view);
    }

private:
    kavri::bench::ChosenTrials chosen_;
};

}  // namespace

int main(int argc, char** argv) {
    const kavri::bench::ChosenTrials chosen = kavri::bench::choose_trials({argv + 1, argv + argc});
    if (!chosen.unknown.empty()) {
        std::fprintf(stderr, "naltokavri-startup-probe: no setting named %s; known:\n", chosen.unknown.c_str());
        for (const auto& trial : kavri::bench::settings_trials()) {
            std::fprintf(stderr, "  %-28s %s\n", trial.name, trial.what);
        }
        return 2;
    }
    static StartupProbe probe(chosen);
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    steps.backend.hooks = &probe;
    kavri::app::run_host(std::move(steps));
}
