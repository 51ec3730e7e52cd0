#pragma once
// The content type that a request name's extension stands for.

#include <string_view>

namespace kavri::assets {

// Looks at the text after the last "." (the whole name when there is none),
// compared case-sensitively; anything the table does not know is "text/html".
std::string_view content_type_by_name(std::string_view request_name);

}  // namespace kavri::assets
