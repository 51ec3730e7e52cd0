#pragma once
// Semantic versions as the package details carry them (major.minor.patch).

#include <cstdint>
#include <string>
#include <string_view>

#include "result.h"

namespace kavri::config {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;  // the text after "-", empty when absent
    std::string build;        // the text after "+", empty when absent

    bool operator==(const SemanticVersion&) const = default;
};

// MAJOR.MINOR.PATCH with optional "-pre" and "+build"; numbers without
// leading zeros, as the semantic versioning rules require.
Result<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace kavri::config
