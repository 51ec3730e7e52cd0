/*
 * Splits a path at either kind of slash and rebuilds it in one uniform spelling, so differently
 * written paths meet at the same key.
 */
#include "assets/asset_key.h"

namespace kavri::assets {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string asset_key(std::string_view text) {
    std::string key;
    key.reserve(text.size() + 1);
    std::size_t position = 0;
    // For example, "a\.//b/" splits into "a", ".", "", "b" and "", which gives "/a/b"; after the
    // last segment position becomes size + 1, which ends the loop.
    while (position <= text.size()) {
        std::size_t end = position;
        while (end < text.size() && !is_separator(text[end])) ++end;
        const std::string_view segment = text.substr(position, end - position);
        if (!segment.empty() && segment != ".") {
            key += '/';
            key += segment;
        }
        position = end + 1;
    }
    if (key.empty()) key = "/";
    return key;
}

}  // namespace kavri::assets
