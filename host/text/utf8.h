#pragma once
// The one UTF-8 decoder and encoder of the host: every text operation (the
// repair of served pages, UTF-16 for Windows, lower-casing program names)
// reads and writes code points through these two, so all of them agree on
// what well-formed UTF-8 is.

#include <string>
#include <string_view>

namespace kavri::text {

struct Utf8Sequence {
    char32_t code_point;  // meaningful only when well_formed
    std::size_t length;   // bytes taken, at least 1
    bool well_formed;
};

// The sequence at the start of `bytes` (which must not be empty). A sequence
// is well-formed by Table 3-7 of the Unicode standard: no overlong forms, no
// surrogates, nothing above U+10FFFF. An ill-formed one is its maximal
// subpart (the "substitution of maximal subparts" practice that the WHATWG
// decoder follows): the lead byte and the continuation bytes that still fit,
// so a decoder that replaces each with U+FFFD decodes the way browsers do.
Utf8Sequence decode_utf8(std::string_view bytes);

void append_utf8(std::string& out, char32_t code_point);

}  // namespace kavri::text
