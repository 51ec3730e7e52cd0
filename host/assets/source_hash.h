#pragma once
// Content-security-policy source expressions that the table carries for the
// page's scripts and styles.

#include <span>
#include <string_view>

namespace kavri::assets {

enum class SourceKind { script, style };

// A source expression such as "'sha256-…'" with the directive it belongs to.
struct SourceHash {
    SourceKind kind;
    std::string_view expression;
};

// The source expressions of the inline scripts and styles of one HTML page.
struct PageSourceHashes {
    std::string_view page_key;
    std::span<const SourceHash> hashes;
};

}  // namespace kavri::assets
