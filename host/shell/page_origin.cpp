/*
 * Cuts an address down to its scheme and authority, so that origins compare as plain text.
 * origin_of checks the scheme, takes the authority up to the path, query or fragment, then lowers
 * the scheme and drops its default port. is_same_origin does this to the address alone and expects
 * the other side to be in that form already.
 */
#include "shell/page_origin.h"

#include <algorithm>
#include <cctype>

namespace kavri::shell {
namespace {

bool is_scheme_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

std::string lower_ascii(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// "http://host:80" and "http://host" are the same origin.
std::string_view without_default_port(std::string_view scheme, std::string_view authority) {
    const std::string_view port = scheme == "http" ? ":80" : scheme == "https" ? ":443" : "";
    if (!port.empty() && authority.ends_with(port)) authority.remove_suffix(port.size());
    return authority;
}

}  // namespace

std::optional<std::string> origin_of(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    const std::string_view scheme_text = address.substr(0, colon);
    if (std::isalpha(static_cast<unsigned char>(scheme_text.front())) == 0 ||
        !std::all_of(scheme_text.begin(), scheme_text.end(), is_scheme_character)) {
        return std::nullopt;
    }
    const std::string_view rest = address.substr(colon + 1);
    if (!rest.starts_with("//")) return std::nullopt;
    const std::string_view after_slashes = rest.substr(2);
    // Without a delimiter the search gives npos, and substr then keeps everything.
    const std::string_view authority = after_slashes.substr(0, after_slashes.find_first_of("/?#"));
    if (authority.empty()) return std::nullopt;

    const std::string scheme = lower_ascii(scheme_text);
    return scheme + "://" + std::string(without_default_port(scheme, authority));
}

bool is_same_origin(std::string_view address, std::string_view origin) {
    const std::optional<std::string> own = origin_of(address);
    // An address without an origin matches nothing, not even an empty `origin`.
    return own && *own == origin;
}

}  // namespace kavri::shell
