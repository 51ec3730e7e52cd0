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
//
// Goes when WebKitGTK makes that check on every machine and runs its web
// processes without bubblewrap where it fails, instead of aborting.

#include <glib.h>

#include <optional>

namespace kavri::shell::gtk {

// Bubblewrap's trial run, started at construction so that it runs while GTK
// starts up; `passed` waits for it only if it has not finished by then.
class BubblewrapTrial {
public:
    BubblewrapTrial();
    ~BubblewrapTrial();
    BubblewrapTrial(const BubblewrapTrial&) = delete;
    BubblewrapTrial& operator=(const BubblewrapTrial&) = delete;

    // Whether bubblewrap set up every namespace and ran a program in them.
    bool passed();

private:
    std::optional<GPid> child_;  // none when bubblewrap could not be started at all
    std::optional<bool> passed_;
};

}  // namespace kavri::shell::gtk
