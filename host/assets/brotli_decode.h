#pragma once
// Decoding of one stored Brotli stream.

#include <cstdint>
#include <span>
#include <string>

#include "result.h"

namespace kavri::assets {

// Decodes `stream`, which must be exactly one complete Brotli stream (RFC
// 7932). A damaged or truncated stream, or bytes after its end, is an error.
// Works through an input and an output window of 4,096 bytes each into a
// result that starts with the stored size as capacity.
Result<std::string> brotli_decode(std::span<const std::uint8_t> stream);

}  // namespace kavri::assets
