// The app with one start-up failure injected, named by the first argument:
//   thread        the configuration thread cannot be started
//   startup-data  creating the start-up data fails
//   build         a plugin's initialisation fails while the app is built
//   web-view      the main window's web view cannot be created
// Built for the tests only; the shipped executable has none of this.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/run_host.h"
#include "shell/gtk/backend_hooks.h"

namespace {

class FailingWebView final : public kavri::shell::BackendHooks {
public:
    kavri::Result<kavri::Done> before_web_view() override { return kavri::Error{"injected web view fault"}; }
};

kavri::Result<kavri::Done> refuse_thread(std::size_t, const char*, std::function<void()>) {
    return kavri::Error{std::strerror(EAGAIN)};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view fault = argc > 1 ? argv[1] : "";
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    static FailingWebView failing_web_view;

    if (fault == "thread") {
        steps.run_thread = refuse_thread;
    } else if (fault == "startup-data") {
        steps.make_startup_data = [](const kavri::assets::AssetTable&) -> kavri::Result<kavri::shell::StartupData> {
            return kavri::Error{"injected start-up data fault"};
        };
    } else if (fault == "build") {
        steps.plugins.push_back(kavri::shell::Plugin{
            .name = "broken",
            .commands = {},
            .page_script = {},
            .initialize = [](const std::string*) -> kavri::Result<kavri::Done> {
                return kavri::Error{"injected plugin fault"};
            },
            .invoke = {},
        });
    } else if (fault == "web-view") {
        steps.backend.hooks = &failing_web_view;
    } else {
        std::fprintf(stderr, "usage: %s thread|startup-data|build|web-view\n", argv[0]);
        return 2;
    }
    kavri::app::run_host(std::move(steps));
}
