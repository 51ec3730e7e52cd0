#pragma once
// WebKitGTK reads a few environment variables that hand the page to whoever
// set them: WEBKIT_INSPECTOR_SERVER and WEBKIT_INSPECTOR_HTTP_SERVER open
// the remote inspector on a socket (full script control of the page, and
// through HostBridge of the open command), even with developer tools off;
// WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS turns the web process sandbox off
// behind the program's back, and WEBKIT_ENABLE_DEBUG_PERMISSIONS_IN_SANDBOX
// loosens the sandbox for debuggers. The shipped program removes them, so
// its inspector stays closed and the sandbox is its own decision.
//
// Test executables keep them: WebDriver drives the automation build through
// WEBKIT_INSPECTOR_SERVER. The end-to-end suite starts the shipped program
// with each of them set (test_attacks.py).

namespace kavri::shell::gtk {

// Call before WebKit starts and before any other thread exists: the
// environment is not safe to change while another thread reads it, and the
// web processes inherit it.
void remove_remote_control_environment();

}  // namespace kavri::shell::gtk
