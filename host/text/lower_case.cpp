/*
 * Lowers text one decoded sequence at a time. Each code point is looked up first among the
 * two-code-point expansions, then by binary search in the ranges, and is written unchanged if
 * neither has it.
 */
#include "text/lower_case.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kavri::text {
namespace {

// Covers every step-th code point from first to last. With first 0x100, step 2 and distance 1,
// 0x102 becomes 0x103, while 0x101 is at an odd offset and stays.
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

#include "text/lower_case_table.inc"

void append_lowered(char32_t code, std::string& out) {
    for (const LowerCaseExpansion& expansion : lower_case_expansions) {
        if (expansion.code == code) {
            for (const char32_t lowered : expansion.lowered) append_utf8(out, lowered);
            return;
        }
    }
    // The ranges are sorted and do not overlap: the candidate is the last one
    // that starts at or before `code`.
    const auto after = std::upper_bound(std::begin(lower_case_ranges), std::end(lower_case_ranges), code,
                                        [](char32_t c, const LowerCaseRange& range) { return c < range.first; });
    // No range starts at or before the code when the search returns the beginning, so there is no
    // previous entry to read.
    if (after != std::begin(lower_case_ranges)) {
        const LowerCaseRange& range = *(after - 1);
        if (code <= range.last && (code - range.first) % static_cast<char32_t>(range.step) == 0) {
            append_utf8(out, static_cast<char32_t>(static_cast<std::int32_t>(code) + range.distance));
            return;
        }
    }
    append_utf8(out, code);
}

}  // namespace

std::string to_lower_case(std::string_view utf8) {
    std::string lowered;
    lowered.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Sequence sequence = decode_utf8(utf8);
        if (sequence.well_formed) {
            append_lowered(sequence.code_point, lowered);
        } else {
            lowered.append(utf8.substr(0, sequence.length));
        }
        // The length is at least 1 even for an ill-formed sequence, so the loop always ends.
        utf8.remove_prefix(sequence.length);
    }
    return lowered;
}

}  // namespace kavri::text
