#pragma once

#include "assets/asset_table.h"
#include "result.h"
#include "shell/startup_data.h"

namespace kavri::app {

// Builds the configuration, the package details and the default window icon
// and attaches the embedded asset table. Runs on the configuration thread.
Result<shell::StartupData> make_startup_data(const assets::AssetTable& assets);

}  // namespace kavri::app
