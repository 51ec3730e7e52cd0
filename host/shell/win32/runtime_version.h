#pragma once
// Versions of the installed WebView2 runtime ("120.0.2210.91"), as the
// registry and the runtime's versioned folders name them. Platform-neutral.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kavri::shell::win32 {

struct RuntimeVersion {
    std::array<std::uint32_t, 4> parts{};
    auto operator<=>(const RuntimeVersion&) const = default;
};

// Four dot-separated decimal numbers, nothing else.
std::optional<RuntimeVersion> parse_runtime_version(std::string_view text);

// The oldest runtime that the first release SDK works with; older ones are
// passed over as if absent.
inline constexpr RuntimeVersion minimum_runtime_version{{86, 0, 616, 0}};

// The versioned runtime folder's last path component (either separator),
// when it is a usable version.
std::optional<RuntimeVersion> usable_runtime_folder_version(std::string_view folder);

}  // namespace kavri::shell::win32
