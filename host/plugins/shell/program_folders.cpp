/*
 * Walks a colon-separated folder list once, from left to right, and keeps the entries that start
 * with a slash.
 */
#include "plugins/shell/program_folders.h"

#include <algorithm>

namespace kavri::shell_plugin {

std::vector<std::string> program_folders(std::optional<std::string_view> path_variable, std::string_view standard_path) {
    // A PATH that is set but empty gives no folders; it does not fall back to the standard path.
    const std::string_view entries = path_variable ? *path_variable : standard_path;
    std::vector<std::string> folders;
    std::size_t start = 0;
    // For "/a:" the last round has start at 3, equal to the size, and reads an empty entry that is
    // dropped.
    while (start <= entries.size()) {
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        const std::string_view entry = entries.substr(start, end - start);
        if (entry.starts_with('/')) folders.emplace_back(entry);
        start = end + 1;
    }
    return folders;
}

}  // namespace kavri::shell_plugin
