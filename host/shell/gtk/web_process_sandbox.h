#pragma once
// WebKit's sandbox for the web processes: each one runs inside bubblewrap,
// in namespaces of its own, with a seccomp filter.
//
// WebKitGTK 2.50 does not check beforehand whether bubblewrap can work on
// this machine (only inside a few kinds of container). Where it cannot, for
// instance where user namespaces are turned off, the first web process dies
// at once and WebKit aborts the whole program right after the window has
// appeared. So the shell asks bubblewrap first, the way WebKit does in those
// containers, and keeps the sandbox off where it cannot start: the user
// still gets the calculator, which shows nothing but its own page.

#include <webkit2/webkit2.h>

namespace kavri::shell::gtk {

// Turns the sandbox on if bubblewrap can set up its namespaces here. Must run
// before the context starts its first web process.
void enable_web_process_sandbox_where_possible(WebKitWebContext* context);

}  // namespace kavri::shell::gtk
