/*
 * Works out the full paths at which a program may be found, from text alone: neither the disk nor
 * the registry is read here, so the caller tests which file exists. Folders from the system,
 * entries of PATH and the App Paths value all pass the same absolute-path test, and what fails it
 * is dropped without an error.
 */
#include "plugins/shell/program_search.h"

namespace kavri::shell_plugin {
namespace {

bool is_separator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

std::u16string_view without_quotes(std::u16string_view text) {
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') return text.substr(1, text.size() - 2);
    return text;
}

// `folder` must not be empty, since its last character is read; the absolute-path test before the
// call ensures that. "C:\" is kept as it is, while "C:\Tools" gains a backslash before the file
// name.
std::u16string in_folder(std::u16string_view folder, std::u16string_view file) {
    std::u16string path(folder);
    if (!is_separator(path.back())) path += u'\\';
    path += file;
    return path;
}

}  // namespace

bool is_plain_file_name(std::u16string_view name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(u"\\/:\"*?<>|") == std::u16string_view::npos;
}

bool is_absolute_windows_path(std::u16string_view path) {
    // "C:tools" fails for want of the separator: Windows would resolve it against the current
    // folder of drive C.
    if (path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
        path[1] == u':' && is_separator(path[2])) {
        return true;
    }
    return path.size() >= 3 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\';
}

std::vector<std::u16string> program_file_candidates(std::u16string_view name, std::u16string_view windows_folder,
                                                    std::u16string_view system_folder,
                                                    std::u16string_view path_variable) {
    if (!is_plain_file_name(name)) return {};
    // The ending is added whatever the name holds, so "a.exe" is looked for as "a.exe.exe".
    const std::u16string file = std::u16string(name) + u".exe";
    std::vector<std::u16string> candidates;
    const auto add = [&](std::u16string_view folder) {
        if (is_absolute_windows_path(folder)) candidates.push_back(in_folder(folder, file));
    };
    add(windows_folder);
    add(system_folder);
    while (!path_variable.empty()) {
        const std::size_t end = path_variable.find(u';');
        // Without a further semicolon `end` is npos, and substr then takes all that is left as the
        // last entry.
        add(without_quotes(path_variable.substr(0, end)));
        if (end == std::u16string_view::npos) break;
        path_variable.remove_prefix(end + 1);
    }
    return candidates;
}

// The name goes in unchecked, so callers test it with is_plain_file_name first; a backslash in it
// would lead to a deeper key.
std::u16string app_paths_key(std::u16string_view name) {
    return u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + std::u16string(name) + u".exe";
}

std::optional<std::u16string> app_paths_program(std::u16string_view value) {
    const std::u16string_view path = without_quotes(value);
    if (!is_absolute_windows_path(path)) return std::nullopt;
    return std::u16string(path);
}

}  // namespace kavri::shell_plugin
