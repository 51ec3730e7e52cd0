#pragma once
// One argument on a Windows command line. A started program splits its
// command line into arguments itself, with the C runtime's start-up code or
// with CommandLineToArgvW; the two agree on everything this writes, so the
// program gets the argument back unchanged, as exactly one argument, whatever
// spaces, tabs, quotes or backslashes it holds. Platform-neutral.

#include <string>
#include <string_view>

namespace kavri::shell_plugin {

// As it is when it is not empty and holds no space, tab, line feed, vertical
// tab or quote; otherwise inside quotes, with each run of backslashes that
// comes before a quote (the closing one included) doubled and each inner
// quote escaped by one more backslash. Never writes "" inside quotes, which
// the two parsers read differently.
std::u16string quote_command_line_argument(std::u16string_view argument);

}  // namespace kavri::shell_plugin
