#pragma once
// The programs that the open command's `with` may name.

#include <optional>
#include <string_view>

namespace kavri::shell_plugin {

// The program to start for `with`: compared whole after Unicode lowering
// ("Firefox" gives "firefox", "Google Chrome" gives "google-chrome"), or
// nothing for a name outside the table.
std::optional<std::string_view> program_for(std::string_view with);

}  // namespace kavri::shell_plugin
