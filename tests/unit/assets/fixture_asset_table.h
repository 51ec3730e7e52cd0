#pragma once
// The table the generator makes from tests/fixtures/assets.

#include "assets/asset_table.h"

namespace kavri::assets::testing {

const AssetTable& fixture_asset_table();

}  // namespace kavri::assets::testing
