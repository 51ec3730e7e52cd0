#pragma once
// The shipped program installs no log output: the diagnostic lines that GLib,
// GTK and WebKit write in this process go nowhere. Start-up failures are not
// diagnostics; they are written by the host itself and stay.
//
// This covers everything that goes through GLib's logging (g_log, g_warning,
// g_critical, g_message, g_debug, structured logging) and g_printerr. A
// g_error still ends the process, only without its line. The web view's own
// processes are separate programs with their own logging and are not touched.

namespace kavri::shell::gtk {

// Call once, before the toolkit starts, so that no line escapes before it.
void drop_toolkit_diagnostics();

}  // namespace kavri::shell::gtk
