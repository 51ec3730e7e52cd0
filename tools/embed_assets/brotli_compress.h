#pragma once
// Compression of one file into the stream the table stores.

#include <string>
#include <string_view>

#include "result.h"

namespace kavri::embed_assets {

// One complete Brotli stream of `content` at the best quality (11) with a
// 22-bit window.
Result<std::string> brotli_compress(std::string_view content);

}  // namespace kavri::embed_assets
