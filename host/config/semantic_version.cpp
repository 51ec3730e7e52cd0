/*
 * Turns a version text into three numbers and two optional suffixes, or into an error that quotes
 * the whole text. The parser peels the text from its right end: build first, then pre-release, and
 * what is left must be the three numbers. One helper checks the characters of a suffix, the other
 * reads a number.
 */
#include "config/semantic_version.h"

#include <charconv>

namespace kavri::config {
namespace {

// Each part between dots needs at least one character, so "a..b" and "a." both fail.
bool is_identifier_list(std::string_view text) {
    if (text.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (part.empty()) return false;
        for (char c : part) {
            const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
            if (!ok) return false;
        }
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// "0" passes but "01" does not. A value beyond 64 bits fails through ec, and "3x" fails because
// reading stops before the end.
bool read_number(std::string_view part, std::uint64_t& out) {
    if (part.empty() || (part.size() > 1 && part.front() == '0')) return false;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc() && end == part.data() + part.size();
}

}  // namespace

Result<SemanticVersion> parse_semantic_version(std::string_view text) {
    const auto invalid = [&] { return Error{"invalid semantic version \"" + std::string(text) + "\""}; };
    SemanticVersion version;

    // The plus is looked for before the dash because build text may hold dashes: "1.2.3+a-b" has
    // build "a-b" and no pre-release.
    const std::size_t plus = text.find('+');
    std::string_view core = text.substr(0, plus);
    if (plus != std::string_view::npos) {
        version.build = std::string(text.substr(plus + 1));
        if (!is_identifier_list(version.build)) return invalid();
    }
    const std::size_t dash = core.find('-');
    if (dash != std::string_view::npos) {
        version.pre_release = std::string(core.substr(dash + 1));
        if (!is_identifier_list(version.pre_release)) return invalid();
        core = core.substr(0, dash);
    }

    const std::size_t first = core.find('.');
    const std::size_t second = first == std::string_view::npos ? first : core.find('.', first + 1);
    if (second == std::string_view::npos) return invalid();
    if (!read_number(core.substr(0, first), version.major) ||
        !read_number(core.substr(first + 1, second - first - 1), version.minor) ||
        !read_number(core.substr(second + 1), version.patch)) {
        return invalid();
    }
    return version;
}

}  // namespace kavri::config
