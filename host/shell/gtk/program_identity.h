#pragma once
// How the desktop recognises the running program: the X11 window class
// (WM_CLASS, instance and class) and the Wayland application id. Docks and
// task bars match them against the desktop entry (its file name and its
// StartupWMClass) to group the window under the launcher and show its icon.
// Without this GDK would take the executable's file name, which names no
// desktop entry.

#include <string>

namespace kavri::shell::gtk {

// The program name: WM_CLASS's instance part and, on Wayland, the toplevel's
// app_id. Call before GTK is initialised, which opens the display with it.
void set_program_name(const std::string& identifier);

// WM_CLASS's class part. Call after GTK is initialised and before the first
// window: GTK's start resets the class to the program name capitalised
// ("Ch.nalto..."), which would no longer match the desktop entry.
void set_window_class(const std::string& identifier);

}  // namespace kavri::shell::gtk
