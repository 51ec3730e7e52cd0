#pragma once
// How the desktop recognises the running program: the X11 window class
// (WM_CLASS) and the Wayland application id both come from GLib's program
// name and GDK's program class. Docks and task bars match them against the
// desktop entry (its file name and StartupWMClass) to group the window under
// the launcher and show its icon. Without this GDK would fall back to the
// executable's file name, which names no desktop entry.

#include <string>

namespace kavri::shell::gtk {

// Names the program `identifier` for both; call before GTK is initialised,
// because GDK reads them when it opens the display and creates windows.
void set_program_identity(const std::string& identifier);

}  // namespace kavri::shell::gtk
