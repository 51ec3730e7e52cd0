#pragma once

#include <memory>
#include <vector>

#include "assets/asset_server.h"
#include "result.h"
#include "shell/backend.h"
#include "shell/bridge/command_bridge.h"
#include "shell/bridge/plugin.h"
#include "shell/startup_data.h"

namespace kavri::shell {

class Application {
public:
    Application(std::unique_ptr<Backend> backend, StartupData data, std::vector<bridge::Plugin> plugins);

    // Runs the event loop. At its first readiness every configured window
    // with `create` set is opened, then the asset table's set-up step runs.
    // Returns the loop's exit status, or the error that stopped the set-up.
    Result<int> run();

private:
    Result<Done> open_configured_windows();

    std::unique_ptr<Backend> backend_;
    StartupData data_;
    std::vector<bridge::Plugin> plugins_;
    assets::AssetServer asset_server_;
    bridge::CommandBridge bridge_;
};

}  // namespace kavri::shell
