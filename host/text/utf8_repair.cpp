/*
 * Rebuilds the text one decoded sequence at a time; the bytes E2 82 41, for example, become a
 * single U+FFFD followed by "A".
 */
#include "text/utf8_repair.h"

#include "text/utf8.h"

namespace kavri::text {

std::string repair_utf8(std::string_view bytes) {
    constexpr std::string_view replacement_character = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const Utf8Sequence sequence = decode_utf8(bytes);
        if (sequence.well_formed) {
            text.append(bytes.substr(0, sequence.length));
        } else {
            text += replacement_character;
        }
        bytes.remove_prefix(sequence.length);
    }
    return text;
}

}  // namespace kavri::text
