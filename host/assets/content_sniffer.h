#pragma once
// Content sniffing after the WHATWG MIME Sniffing standard.

#include <optional>
#include <string_view>

namespace kavri::assets {

// The type announced by the leading bytes, or nothing when no signature
// matches. HTML is recognised by the standard's seventeen patterns (after
// leading white space, case-insensitive, followed by a space or ">"); beside it
// come XML, PDF, PostScript, the text byte-order marks ("text/plain"), images,
// audio and video, fonts, archives and Windows executables.
std::optional<std::string_view> sniff_content_type(std::string_view bytes);

}  // namespace kavri::assets
