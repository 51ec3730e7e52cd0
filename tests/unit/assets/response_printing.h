#pragma once
// Lets GoogleTest print response headers readably when a comparison fails.

#include <ostream>

#include "assets/asset_response.h"

namespace kavri::assets {

inline void PrintTo(const ResponseHeader& header, std::ostream* out) {
    *out << header.name << ": " << header.value;
}

}  // namespace kavri::assets
