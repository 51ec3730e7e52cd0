#pragma once
// Reads the window size that a Brotli stream header announces.

#include <cstdint>
#include <optional>
#include <span>

namespace kavri::assets::testing {

// The WBITS field of RFC 7932, section 9.1; nothing for an empty or invalid header.
std::optional<int> brotli_window_bits(std::span<const std::uint8_t> stream);

}  // namespace kavri::assets::testing
