#pragma once
// Where bubblewrap cannot start, the web view runs without its sandbox (see
// web_process_sandbox.h). That is a weaker program than the one the user
// installed, so it is said once, on standard error, where a packager running
// the program sees it and where the desktop keeps a program's output (with
// systemd, the user's journal), rather than not at all.

namespace kavri::shell::gtk {

// "naltoKAVRI: bubblewrap cannot set up its sandbox on this machine; the web
//  view runs without it"
void report_running_without_sandbox();

}  // namespace kavri::shell::gtk
