#pragma once
// What the configuration thread hands to the main thread: everything the
// window shell needs to build the application. Read-only once built.

#include "assets/asset_table.h"
#include "config/host_config.h"
#include "config/window_icon.h"
#include "shell/bridge/permission_grant.h"

namespace kavri::shell {

struct StartupData {
    config::HostConfig config;
    config::PackageDetails package;
    config::WindowIcon default_window_icon;
    bridge::PermissionGrant grant;  // what the main window's page may invoke
    const assets::AssetTable* assets = nullptr;
};

}  // namespace kavri::shell
