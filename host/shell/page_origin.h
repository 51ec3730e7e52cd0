#pragma once
// The origin of a page address: scheme and authority, as the permission check
// and the navigation policy compare them with the application origin.

#include <optional>
#include <string>
#include <string_view>

namespace kavri::shell {

// "scheme://authority" of an absolute hierarchical address, with the scheme in
// lower case and the authority as written (a default port of http or https
// dropped). Addresses without an authority (data:, about:blank, mailto:) have
// an opaque origin that equals no other: they give nothing.
std::optional<std::string> origin_of(std::string_view address);

// Whether `address` belongs to `origin` (itself an origin_of result).
bool is_same_origin(std::string_view address, std::string_view origin);

}  // namespace kavri::shell
