#pragma once
// The Content-Type of an answered asset.

#include <string_view>

namespace kavri::assets {

// Names ending in ".svg" are typed by name without looking at the bytes.
// Otherwise a sniffed signature decides, unless it only says "text/plain";
// then the name's extension does. The request name is used, not the key that
// answered, so a fallback to the index page keeps the type the name asks for.
std::string_view content_type(std::string_view request_name, std::string_view bytes);

}  // namespace kavri::assets
