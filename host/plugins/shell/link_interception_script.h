#pragma once
// The script that the shell plugin adds to every page: a click on a link to a
// web, mail or phone address with target "_blank" goes to the open command,
// so the web view never opens a window of its own.

#include <string>

namespace kavri::shell_plugin {

std::string link_interception_script();

}  // namespace kavri::shell_plugin
