#pragma once
// The window shell's builder: collects the plugins, then builds the
// application from the start-up data.

#include <memory>
#include <vector>

#include "result.h"
#include "shell/application.h"
#include "shell/backend.h"
#include "shell/bridge/plugin.h"
#include "shell/startup_data.h"

namespace kavri::shell {

class Builder {
public:
    explicit Builder(BackendOptions options = {});

    Builder& plugin(bridge::Plugin plugin);

    // Creates the event loop, then initialises every plugin in registration
    // order with its settings from the configuration.
    Result<std::unique_ptr<Application>> build(StartupData data) &&;

private:
    BackendOptions options_;
    std::vector<bridge::Plugin> plugins_;
};

}  // namespace kavri::shell
