/*
 * Reads a runtime version strictly from text and, for a folder path, from its last component,
 * refusing versions below the minimum. The search in runtime_location relies on both to pass over
 * unrelated folders.
 */
#include "shell/win32/runtime_version.h"

#include <charconv>

namespace kavri::shell::win32 {

std::optional<RuntimeVersion> parse_runtime_version(std::string_view text) {
    RuntimeVersion version;
    for (std::size_t index = 0; index < version.parts.size(); ++index) {
        // The last part takes all remaining text, so in "1.2.3.4.5" it is "4.5", which the stop
        // check below rejects.
        const std::size_t end = index + 1 < version.parts.size() ? text.find('.') : text.size();
        if (end == std::string_view::npos || end == 0) return std::nullopt;
        const std::string_view part = text.substr(0, end);
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), version.parts[index]);
        // Refuses a part that overflows 32 bits or has characters left after its digits.
        if (error != std::errc{} || stop != part.data() + part.size()) return std::nullopt;
        text.remove_prefix(end == text.size() ? end : end + 1);
    }
    return version;
}

// Trailing separators go first, or the last component would be empty.
std::optional<RuntimeVersion> usable_runtime_folder_version(std::string_view folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
    const std::size_t separator = folder.find_last_of("\\/");
    const std::string_view last = separator == std::string_view::npos ? folder : folder.substr(separator + 1);
    const std::optional<RuntimeVersion> version = parse_runtime_version(last);
    if (!version || *version < minimum_runtime_version) return std::nullopt;
    return version;
}

}  // namespace kavri::shell::win32
