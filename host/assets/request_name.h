#pragma once
// The name a request asks for, taken from the URL the web view hands over.

#include <string>
#include <string_view>

namespace kavri::assets {

// Query and fragment are cut off, the path after `origin` is taken (a URL from
// any other origin gives the empty path), one trailing "/" is removed, the path
// is percent-decoded and repaired as UTF-8, and one leading "/" is removed. An
// empty path names "index.html". `origin` is the URL in the application
// scheme's own form, e.g. "kavri://localhost".
std::string request_name(std::string_view url, std::string_view origin);

}  // namespace kavri::assets
