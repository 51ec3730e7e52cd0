/*
 * Collects plugins, then makes the backend, runs the plugins' initialisers and hands everything to
 * the Application; the first error ends the build.
 */
#include "shell/builder.h"

namespace kavri::shell {

using bridge::Plugin;

Builder::Builder(BackendOptions options) : options_(std::move(options)) {}

Builder& Builder::plugin(Plugin plugin) {
    plugins_.push_back(std::move(plugin));
    return *this;
}

Result<std::unique_ptr<Application>> Builder::build(StartupData data) && {
    // Must precede make_backend, which is given these options.
    options_.identifier = data.config.identifier;
    Result<std::unique_ptr<Backend>> backend = make_backend(options_);
    if (!backend) return backend.error();

    for (const Plugin& plugin : plugins_) {
        if (!plugin.initialize) continue;
        const Result<Done> initialised = plugin.initialize(data.config.plugin_settings(plugin.name));
        if (!initialised) {
            return Error{"plugin " + plugin.name + " failed to initialise: " + initialised.error().description};
        }
    }
    // The moves come last because the loop above still reads the configuration and the plugins.
    // The builder is spent afterwards.
    return std::make_unique<Application>(std::move(backend).value(), std::move(data), std::move(plugins_));
}

}  // namespace kavri::shell
