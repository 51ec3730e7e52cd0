#include "text/utf8.h"

#include <cstdint>

namespace kavri::text {
namespace {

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

Utf8Sequence decode_utf8(std::string_view bytes) {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead < 0x80) return {lead, 1, true};
    const LeadByte shape = classify_lead(lead);
    char32_t code_point = lead & (0x3F >> shape.continuation_count);
    // Take continuation bytes while they fit; the first one that does not
    // ends the ill-formed subpart and is looked at again as a new start.
    std::size_t length = 1;
    while (length <= static_cast<std::size_t>(shape.continuation_count) && length < bytes.size()) {
        const auto next = static_cast<std::uint8_t>(bytes[length]);
        const std::uint8_t low = length == 1 ? shape.second_low : 0x80;
        const std::uint8_t high = length == 1 ? shape.second_high : 0xBF;
        if (next < low || next > high) break;
        code_point = (code_point << 6) | (next & 0x3F);
        ++length;
    }
    const bool complete = shape.continuation_count > 0 && length == static_cast<std::size_t>(shape.continuation_count) + 1;
    return {complete ? code_point : 0, length, complete};
}

void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

}  // namespace kavri::text
