/*
 * Moves a freshly made configuration into the start-up data beside the icon and the grant, or
 * returns its error before building either.
 */
#include "app/make_startup_data.h"

#include "app/main_window_grant.h"

namespace kavri::app {

Result<shell::StartupData> make_startup_data(const assets::AssetTable& assets) {
    Result<config::Configuration> configuration = config::make_configuration();
    if (!configuration) return configuration.error();
    // Only the asset table's address is stored, so the table must outlive the result.
    shell::StartupData data{
        .config = std::move(configuration.value().host),
        .package = std::move(configuration.value().package),
        .default_window_icon = config::default_window_icon(),
        .grant = main_window_grant(),
        .assets = &assets,
    };
    return data;
}

}  // namespace kavri::app
