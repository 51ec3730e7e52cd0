#pragma once
// UTF-8 <-> UTF-16, the encodings of our own texts and of the Windows API.
// Platform-neutral, so the records we hand to Windows can be checked without
// Windows.

#include <string>
#include <string_view>

namespace kavri::text {

// Invalid UTF-8 sequences become U+FFFD, one for each maximal subpart, as the
// asset server's repair does.
std::u16string utf8_to_utf16(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

}  // namespace kavri::text
