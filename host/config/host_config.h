#pragma once
// The host's configuration: constant data compiled into the executable and
// built once at start-up. Nothing here is read from files or the environment.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/package_details.h"
#include "config/web_address.h"
#include "config/window_settings.h"
#include "result.h"

namespace kavri::config {

enum class SecurityPattern { brownfield, isolation };

struct AssetProtocolSettings {
    bool enable = false;
    std::vector<std::string> scope;
};

struct SecuritySettings {
    std::optional<std::string> csp;
    std::optional<std::string> dev_csp;
    bool freeze_prototype = false;
    bool disable_asset_csp_modification = false;
    AssetProtocolSettings asset_protocol;
    SecurityPattern pattern = SecurityPattern::brownfield;
    std::vector<std::string> capabilities;
    std::optional<std::map<std::string, std::string>> headers;
};

struct AppSettings {
    std::vector<WindowSettings> windows;
    SecuritySettings security;
    bool tray_icon = false;
    bool with_global_script_interface = false;
};

struct BuildSettings {
    std::string frontend_dist;  // the folder whose files were embedded
    WebAddress dev_url;         // only development builds would read it
};

enum class WebviewInstallMode { download_bootstrapper, embed_bootstrapper, offline_installer, fixed_runtime, skip };

struct WebviewInstallSettings {
    WebviewInstallMode mode = WebviewInstallMode::download_bootstrapper;
    bool silent = true;
};

struct BundleSettings {
    std::vector<std::string> icon;
    WebviewInstallSettings webview_install_mode;
};

struct HostConfig {
    std::string product_name;
    std::string version;
    std::string identifier;
    AppSettings app;
    BuildSettings build;
    BundleSettings bundle;
    std::map<std::string, std::string> plugins;  // plugin name -> its settings as JSON text

    const WindowSettings* window(std::string_view label) const;
    const std::string* plugin_settings(std::string_view name) const;
};

struct Configuration {
    HostConfig host;
    PackageDetails package;
};

// Builds the compiled configuration. Its two parses work on fixed texts; an
// error here means a broken build.
Result<Configuration> make_configuration();

}  // namespace kavri::config
