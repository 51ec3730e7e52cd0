#pragma once
// Percent-decoding of the path of a request URL.

#include <string>
#include <string_view>

namespace kavri::assets {

// Each "%" followed by two hexadecimal digits becomes that byte; any other "%"
// stays as it is. The result is raw bytes, not yet checked as UTF-8.
std::string percent_decode(std::string_view text);

}  // namespace kavri::assets
