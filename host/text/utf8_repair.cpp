#include "assets/utf8_repair.h"

#include <cstdint>

namespace kavri::assets {

namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

struct LeadByte {
    int continuation_count;  // 0 when the byte cannot start a sequence
    std::uint8_t second_low;  // allowed range of the second byte; it is
    std::uint8_t second_high; // narrower than 80..BF after E0, ED, F0 and F4
};

// Table 3-7 of the Unicode standard ("well-formed UTF-8 byte sequences").
LeadByte classify_lead(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
    if (byte == 0xE0) return {2, 0xA0, 0xBF};
    if (byte == 0xED) return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
    if (byte == 0xF0) return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
    if (byte == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::string repair_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[position]);
        if (lead < 0x80) {
            text += static_cast<char>(lead);
            ++position;
            continue;
        }
        const LeadByte shape = classify_lead(lead);
        // Take continuation bytes while they fit; the first one that does not
        // ends the ill-formed subpart and is looked at again as a new start.
        std::size_t length = 1;
        while (length <= static_cast<std::size_t>(shape.continuation_count) &&
               position + length < bytes.size()) {
            const auto next = static_cast<std::uint8_t>(bytes[position + length]);
            const std::uint8_t low = length == 1 ? shape.second_low : 0x80;
            const std::uint8_t high = length == 1 ? shape.second_high : 0xBF;
            if (next < low || next > high) break;
            ++length;
        }
        if (shape.continuation_count > 0 &&
            length == static_cast<std::size_t>(shape.continuation_count) + 1) {
            text.append(bytes.substr(position, length));
        } else {
            text += replacement_character;
        }
        position += length;
    }
    return text;
}

}  // namespace kavri::assets
