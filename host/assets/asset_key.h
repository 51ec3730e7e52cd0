#pragma once
// The key under which a file of the page build sits in the asset table.

#include <string>
#include <string_view>

namespace kavri::assets {

// "/" followed by the text's segments joined with "/". Both "/" and "\" separate
// segments; empty and "." segments are dropped. ".." is kept as a literal
// segment on purpose: it is never resolved, so no request can climb out of the
// table's key space. A text without segments gives "/".
std::string asset_key(std::string_view text);

}  // namespace kavri::assets
