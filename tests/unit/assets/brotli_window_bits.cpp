#include "brotli_window_bits.h"

namespace kavri::assets::testing {

std::optional<int> brotli_window_bits(std::span<const std::uint8_t> stream) {
    if (stream.empty()) return std::nullopt;
    // The header is read from the least significant bit up.
    const unsigned first = stream[0];
    if ((first & 0x01) == 0) return 16;
    const unsigned three_bits = (first >> 1) & 0x07;
    if (three_bits != 0) return 17 + static_cast<int>(three_bits);
    const unsigned next_three_bits = (first >> 4) & 0x07;
    if (next_three_bits == 1) return std::nullopt;  // reserved (large-window streams)
    if (next_three_bits != 0) return 8 + static_cast<int>(next_three_bits);
    return 17;
}

}  // namespace kavri::assets::testing
