#pragma once
// Turns arbitrary bytes into valid UTF-8 text, the way browsers decode it.

#include <string>
#include <string_view>

namespace kavri::text {

// Copies well-formed UTF-8 unchanged and replaces every maximal ill-formed
// subpart with U+FFFD (the "substitution of maximal subparts" practice of the
// Unicode standard, which the WHATWG decoder follows). Surrogates and overlong
// forms count as ill-formed.
std::string repair_utf8(std::string_view bytes);

}  // namespace kavri::text
