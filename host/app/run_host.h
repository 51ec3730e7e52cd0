#pragma once
// The host's run operation: from the process entry to the exit.

#include <functional>
#include <vector>

#include "app/config_thread.h"
#include "assets/asset_table.h"
#include "result.h"
#include "shell/backend.h"
#include "shell/bridge/plugin.h"
#include "shell/startup_data.h"

namespace kavri::app {

// The pieces of the start-up sequence. The shipped program uses the defaults;
// test executables replace one to inject a failure or to drive automation.
struct HostSteps {
    ThreadRunner run_thread = run_on_new_thread;
    std::function<Result<shell::StartupData>(const assets::AssetTable&)> make_startup_data;
    const assets::AssetTable* assets = nullptr;
    std::vector<shell::bridge::Plugin> plugins;
    shell::BackendOptions backend;
};

// The steps of the shipped program.
HostSteps shipped_steps();

// Never returns: exits with the event loop's status, or 101 after a start-up
// failure.
[[noreturn]] void run_host(HostSteps steps);

}  // namespace kavri::app
