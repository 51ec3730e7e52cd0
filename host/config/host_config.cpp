/*
 * Builds the host's configuration from constants and offers lookups into it by window label and
 * plugin name. The two constants that need parsing, the version and the development URL, are
 * handled first, so a failure returns its error before any configuration exists. The lookups
 * return pointers into the configuration itself, or null when nothing matches.
 */
#include "config/host_config.h"

#include "config/product.h"

namespace kavri::config {
namespace {

WindowSettings main_window() {
    // Settings not assigned below keep the defaults of WindowSettings.
    WindowSettings window;
    window.label = std::string(main_window_label);
    window.create = true;
    window.url = "index.html";
    window.title = std::string(product_name);
    window.width = main_window_width;
    window.height = main_window_height;
    window.resizable = false;
    return window;
}

}  // namespace

const WindowSettings* HostConfig::window(std::string_view label) const {
    for (const WindowSettings& window : app.windows) {
        // With duplicate labels the first window wins. The pointer refers to an element of the
        // vector, so adding or removing windows can invalidate it.
        if (window.label == label) return &window;
    }
    return nullptr;
}

const std::string* HostConfig::plugin_settings(std::string_view name) const {
    const auto found = plugins.find(std::string(name));
    return found == plugins.end() ? nullptr : &found->second;
}

Result<Configuration> make_configuration() {
    Result<SemanticVersion> version = parse_semantic_version(version_text);
    if (!version) return version.error();
    Result<WebAddress> dev_url = parse_web_address("http://localhost:5173/");
    if (!dev_url) return dev_url.error();

    Configuration configuration;
    HostConfig& host = configuration.host;
    host.product_name = std::string(product_name);
    // The host keeps the version as text while the package details below take the parsed form;
    // both come from version_text, so they agree.
    host.version = std::string(version_text);
    host.identifier = std::string(identifier);
    host.app.windows.push_back(main_window());
    host.build.frontend_dist = "../dist";
    host.build.dev_url = std::move(dev_url).value();
    host.bundle.icon = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                        "icons/icon.ico"};
    host.bundle.webview_install_mode = {WebviewInstallMode::download_bootstrapper, true};

    configuration.package = PackageDetails{
        .name = std::string(product_name),
        .version = std::move(version).value(),
        .authors = std::string(package_authors),
        .description = std::string(package_description),
        .package_name = std::string(package_name),
    };
    return configuration;
}

}  // namespace kavri::config
