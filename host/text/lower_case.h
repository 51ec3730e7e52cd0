#pragma once
// Unicode lowering of UTF-8 text, the full mapping (U+0130 becomes two code
// points), without the language-specific rules. The program table compares
// names after it, so "FIREFOX" and "\u212Airefox"-like spellings with the
// Kelvin sign find their entry the way the user's script wrote them.

#include <string>
#include <string_view>

namespace kavri::text {

// Bytes that are not well-formed UTF-8 are kept as they are.
std::string to_lower_case(std::string_view utf8);

}  // namespace kavri::text
