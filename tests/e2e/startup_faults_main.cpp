// The app with one start-up failure brought about, named by the first argument:
//   thread               the system refuses the configuration thread's stack
//                        (the address space is capped just above what is in use)
//   startup-data         creating the start-up data returns an error
//   startup-data-throws  creating the start-up data throws something that is
//                        not a std::exception
//   build                a plugin's initialisation fails while the app is built
//   web-view             the main window's web view cannot be created
// and one probe:
//   hold-startup-data    the configuration thread writes one line on the
//                        standard output, "ready" with its thread id, the
//                        stack that the C library gave it (address and size)
//                        and the name that the kernel holds for it, then
//                        waits for a line on the standard input before it
//                        creates the start-up data, so that a test can look
//                        at the running thread from outside meanwhile
// Built for the tests only; the shipped executable has none of this.

#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/make_startup_data.h"
#include "app/run_host.h"
#include "shell/gtk/backend_hooks.h"

namespace {

class FailingWebView final : public kavri::shell::BackendHooks {
public:
    kavri::Result<kavri::Done> before_web_view() override { return kavri::Error{"injected web view fault"}; }
};

// Not derived from std::exception: what a third-party library might throw.
struct StartupDataFault {
    int code;
};

// Caps the address space a few MiB above its current size: small requests
// still succeed, an 8 MiB thread stack does not.
bool cap_address_space() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    if (!(statm >> pages)) return false;
    const rlim_t in_use = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit cap{in_use + 4 * 1024 * 1024, in_use + 4 * 1024 * 1024};
    return setrlimit(RLIMIT_AS, &cap) == 0;
}

// What the running configuration thread knows about itself.
void report_this_thread() {
    pthread_attr_t attributes;
    void* stack = nullptr;
    std::size_t stack_size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstack(&attributes, &stack, &stack_size);
        pthread_attr_destroy(&attributes);
    }
    char name[16] = {};
    prctl(PR_GET_NAME, name);
    std::cout << "ready " << gettid() << ' ' << stack << ' ' << stack_size << ' ' << name << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view fault = argc > 1 ? argv[1] : "";
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    static FailingWebView failing_web_view;

    if (fault == "thread") {
        if (!cap_address_space()) {
            std::perror("cannot cap the address space");
            return 2;
        }
    } else if (fault == "startup-data") {
        steps.make_startup_data = [](const kavri::assets::AssetTable&) -> kavri::Result<kavri::shell::StartupData> {
            return kavri::Error{"injected start-up data fault"};
        };
    } else if (fault == "startup-data-throws") {
        steps.make_startup_data = [](const kavri::assets::AssetTable&) -> kavri::Result<kavri::shell::StartupData> {
            throw StartupDataFault{7};
        };
    } else if (fault == "build") {
        steps.plugins.push_back(kavri::shell::bridge::Plugin{
            .name = "broken",
            .commands = {},
            .page_script = {},
            .initialize = [](const std::string*) -> kavri::Result<kavri::Done> {
                return kavri::Error{"injected plugin fault"};
            },
            .prepare = {},
        });
    } else if (fault == "web-view") {
        steps.backend.hooks = &failing_web_view;
    } else if (fault == "hold-startup-data") {
        steps.make_startup_data = [](const kavri::assets::AssetTable& assets) {
            report_this_thread();
            std::string line;
            std::getline(std::cin, line);
            return kavri::app::make_startup_data(assets);
        };
    } else {
        std::fprintf(stderr, "usage: %s thread|startup-data|startup-data-throws|build|web-view|hold-startup-data\n",
                     argv[0]);
        return 2;
    }
    kavri::app::run_host(std::move(steps));
}
