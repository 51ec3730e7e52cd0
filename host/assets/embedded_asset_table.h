#pragma once
// The table generated from the page build output (library kavri_asset_table_dist).

#include "assets/asset_table.h"

namespace kavri::assets {

// Constant data: the first call constructs nothing.
const AssetTable& embedded_asset_table();

}  // namespace kavri::assets
