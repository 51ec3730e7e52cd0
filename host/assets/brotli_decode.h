#pragma once
// Decoding of one stored Brotli stream.

#include <cstdint>
#include <span>
#include <string>

#include "assets/decoder_scratch.h"
#include "result.h"

namespace kavri::assets {

// Decodes `stream`, which must be exactly one complete Brotli stream (RFC
// 7932). A damaged or truncated stream, or bytes after its end, is an error.
// Works through an input and an output window of 4,096 bytes each into a
// result that starts with `decoded_size` as capacity (the stored size when it
// is not known), so a correct size means one allocation of exactly that many
// bytes. With a `scratch` the decoder's own memory comes from it; without
// one, from malloc.
Result<std::string> brotli_decode(std::span<const std::uint8_t> stream, std::size_t decoded_size = 0,
                                  DecoderScratch* scratch = nullptr);

}  // namespace kavri::assets
