/*
 * Decodes percent escapes in one pass from left to right, copying everything else unchanged.
 */
#include "assets/percent_decode.h"

#include <optional>

namespace kavri::assets {

namespace {

std::optional<int> hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        // Both digits must lie inside the text, so a "%" among the last two bytes is copied as it
        // is.
        if (text[position] == '%' && position + 2 < text.size()) {
            const auto high = hex_digit_value(text[position + 1]);
            const auto low = hex_digit_value(text[position + 2]);
            if (high && low) {
                // "%2F" gives 2 * 16 + 15 = 47, a "/". Output is not scanned again, so "%2525"
                // becomes "%25".
                bytes += static_cast<char>(*high * 16 + *low);
                position += 3;
                continue;
            }
        }
        bytes += text[position];
        ++position;
    }
    return bytes;
}

}  // namespace kavri::assets
