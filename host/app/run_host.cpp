#include "app/run_host.h"

#include <cstdlib>
#include <optional>

#include "app/make_startup_data.h"
#include "app/startup_failure.h"
#include "assets/embedded_asset_table.h"
#include "plugins/shell/shell_plugin.h"
#include "shell/builder.h"

namespace kavri::app {
namespace {

// Runs on the configuration thread; nothing escapes it but the result. An
// exception leaving a thread's function would end the process through
// std::terminate, so whatever is thrown, of any type, counts as a failure.
std::optional<shell::StartupData> create_startup_data(const HostSteps& steps) {
    try {
        Result<shell::StartupData> data = steps.make_startup_data(*steps.assets);
        if (data) return std::move(data).value();
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

HostSteps shipped_steps() {
    HostSteps steps;
    steps.make_startup_data = make_startup_data;
    steps.assets = &assets::embedded_asset_table();
    steps.plugins.push_back(shell_plugin::make_shell_plugin(shell_plugin::make_system_opener()));
    return steps;
}

void run_host(HostSteps steps) {
    shell::Builder builder(steps.backend);
    for (shell::bridge::Plugin& plugin : steps.plugins) builder.plugin(std::move(plugin));

    std::optional<shell::StartupData> data;
    const Result<Done> ran =
        steps.run_thread(config_thread_stack_size, config_thread_name, [&] { data = create_startup_data(steps); });
    if (!ran) fail_startup("unable to create thread with 8MiB stack: " + ran.error().description);
    if (!data) abort_startup("the generated start-up data failed during its creation");

    Result<std::unique_ptr<shell::Application>> application = std::move(builder).build(std::move(*data));
    if (!application) fail_startup("error while running the application: " + application.error().description);

    const Result<int> status = application.value()->run();
    if (!status) fail_startup("Failed to setup app: " + status.error().description);
    std::exit(status.value());
}

}  // namespace kavri::app
