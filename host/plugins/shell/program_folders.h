#pragma once
// Where a program named by the open command's `with` is looked for.
//
// The usual search (execvp, GLib's G_SPAWN_SEARCH_PATH) takes an empty or a
// relative PATH entry as the working folder, and GLib searches "." itself
// when PATH is unset; a program file placed in whatever folder the app was
// started from would then be run in place of the browser. Only absolute
// folders are searched here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavri::shell_plugin {

// The absolute entries of `path_variable` (PATH, split at ':'), in order;
// relative and empty entries are left out. With PATH unset, the absolute
// entries of `standard_path`, the system's own default.
std::vector<std::string> program_folders(std::optional<std::string_view> path_variable, std::string_view standard_path);

}  // namespace kavri::shell_plugin
