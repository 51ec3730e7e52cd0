/*
 * Splits an absolute address into scheme, host, optional port and path. It works on views into the
 * text and copies out only the pieces it keeps. The first bad piece ends the parse with an error
 * that quotes the text and gives the reason.
 */
#include "config/web_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kavri::config {

Result<WebAddress> parse_web_address(std::string_view text) {
    const auto invalid = [&](std::string_view why) {
        return Error{"invalid web address \"" + std::string(text) + "\": " + std::string(why)};
    };
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) return invalid("no scheme");

    WebAddress address;
    address.scheme = std::string(text.substr(0, colon));
    // front() needs a non-empty scheme, which the colon == 0 test above ensures.
    const bool scheme_ok = std::isalpha(static_cast<unsigned char>(address.scheme.front())) &&
                           std::all_of(address.scheme.begin(), address.scheme.end(), [](unsigned char c) {
                               return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                           });
    if (!scheme_ok) return invalid("bad scheme");
    // Lower case makes "HTTP" and "http" compare equal; the host keeps its case.
    std::transform(address.scheme.begin(), address.scheme.end(), address.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    const std::string_view rest = text.substr(colon + 3);
    const std::size_t slash = rest.find('/');
    // Ending the authority at the first slash keeps a colon in the path from being taken for the
    // port's.
    const std::string_view authority = rest.substr(0, slash);
    address.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));

    const std::size_t port_colon = authority.rfind(':');
    const std::string_view host = authority.substr(0, port_colon);
    if (host.empty()) return invalid("no host");
    address.host = std::string(host);
    if (port_colon != std::string_view::npos) {
        const std::string_view port_text = authority.substr(port_colon + 1);
        std::uint16_t port = 0;
        // The 16-bit target sets the range: "65535" is read, "65536" fails through ec, and "80a"
        // leaves end short of the text's end.
        const auto [end, ec] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
        if (port_text.empty() || ec != std::errc() || end != port_text.data() + port_text.size()) {
            return invalid("bad port");
        }
        address.port = port;
    }
    return address;
}

}  // namespace kavri::config
