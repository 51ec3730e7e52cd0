/*
 * Wires the backend, start-up data, plugins, asset server and bridge together, and opens the
 * configured windows from the event loop's first-ready callback. The asset server and the bridge
 * are built from data_ and plugins_, so those members must stay declared before them.
 */
#include "shell/application.h"

#include "shell/app_origin.h"

namespace kavri::shell {

using bridge::Plugin;

Application::Application(std::unique_ptr<Backend> backend, StartupData data, std::vector<Plugin> plugins)
    : backend_(std::move(backend)),
      data_(std::move(data)),
      plugins_(std::move(plugins)),
      asset_server_(*data_.assets, std::string(application_origin)),
      bridge_(data_.grant, plugins_) {}

Result<int> Application::run() {
    return backend_->run([this] { return open_configured_windows(); });
}

Result<Done> Application::open_configured_windows() {
    std::vector<std::string> page_scripts;
    for (const Plugin& plugin : plugins_) {
        if (!plugin.page_script.empty()) page_scripts.push_back(plugin.page_script);
    }
    for (const config::WindowSettings& window : data_.config.app.windows) {
        if (!window.create) continue;
        WindowSpec spec{
            .settings = &window,
            .icon = data_.default_window_icon,
            .start_url = std::string(application_origin) + "/" + window.url,
            .asset_server = &asset_server_,
            .page_scripts = page_scripts,
            .bridge = &bridge_,
        };
        // The first failure skips the remaining windows and the asset set-up.
        if (Result<Done> opened = backend_->open_window(spec); !opened) return opened.error();
    }
    return data_.assets->setup();
}

}  // namespace kavri::shell
