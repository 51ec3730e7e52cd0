#pragma once
// The taskbar groups a running window with the Start menu shortcut that
// started it only when both carry the same AppUserModelID; the installer's
// shortcut carries the product's identifier, so the process takes it too.

#include <string>

namespace kavri::shell::win32 {

// Windows reads the process's ID when the first window appears, so this is
// called before any window exists. A refusal costs only the grouping; the
// program runs on without it.
void take_app_user_model_id(const std::string& identifier);

}  // namespace kavri::shell::win32
