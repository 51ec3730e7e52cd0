#include "plugins/shell/lower_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace kavri::plugins::shell {
namespace {

struct LowerCaseRange {
    char32_t first;
    char32_t last;
    std::int32_t step;
    std::int32_t distance;
};

struct LowerCaseExpansion {
    char32_t code;
    std::array<char32_t, 2> lowered;
};

#include "plugins/shell/lower_case_table.inc"

struct Decoded {
    char32_t code;
    std::size_t length;
};

// One well-formed UTF-8 sequence at the start of `text`, or nothing.
std::optional<Decoded> decode(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) return Decoded{lead, 1};
    if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; smallest = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; smallest = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; smallest = 0x10000; }
    else return std::nullopt;
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return std::nullopt;
    return Decoded{code, length};
}

void encode(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void append_lowered(char32_t code, std::string& out) {
    for (const LowerCaseExpansion& expansion : lower_case_expansions) {
        if (expansion.code == code) {
            for (const char32_t lowered : expansion.lowered) encode(lowered, out);
            return;
        }
    }
    // The ranges are sorted and do not overlap: the candidate is the last one
    // that starts at or before `code`.
    const auto after = std::upper_bound(std::begin(lower_case_ranges), std::end(lower_case_ranges), code,
                                        [](char32_t c, const LowerCaseRange& range) { return c < range.first; });
    if (after != std::begin(lower_case_ranges)) {
        const LowerCaseRange& range = *(after - 1);
        if (code <= range.last && (code - range.first) % static_cast<char32_t>(range.step) == 0) {
            encode(static_cast<char32_t>(static_cast<std::int32_t>(code) + range.distance), out);
            return;
        }
    }
    encode(code, out);
}

}  // namespace

std::string to_lower_case(std::string_view utf8) {
    std::string lowered;
    lowered.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::optional<Decoded> decoded = decode(utf8);
        if (!decoded) {
            lowered += utf8.front();
            utf8.remove_prefix(1);
            continue;
        }
        append_lowered(decoded->code, lowered);
        utf8.remove_prefix(decoded->length);
    }
    return lowered;
}

}  // namespace kavri::plugins::shell
