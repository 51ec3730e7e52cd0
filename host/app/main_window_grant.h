#pragma once
// The main window's permission grant, compiled in: the open command of the
// shell plugin, for the window labelled "main", from the application origin.
// Nothing else is granted; the shell has no built-in commands of its own.

#include "shell/bridge/permission_grant.h"

namespace kavri::app {

shell::bridge::PermissionGrant main_window_grant();

}  // namespace kavri::app
