#pragma once
// The frame follows the desktop's light or dark choice. GNOME and KDE publish
// it through the desktop settings portal (org.freedesktop.appearance
// color-scheme); GTK 3 does not read it, so a title bar that GTK draws
// (Wayland, or GTK_CSD=1) would stay light in dark mode. This reads it,
// sets GTK's dark preference from it (shell/colour_scheme.h) and follows its
// changes for the whole run.
//
// Answers GTK 3.24 as on Debian 12; GTK 3 takes only fixes now, so it will
// not learn the portal. Goes when the window's toolkit follows the portal's
// color-scheme by itself.
//
// Nothing of it is on the way to the first picture: the session bus is
// reached and asked asynchronously, without starting a service that is not
// running (no D-Bus activation), so a desktop without a portal costs one
// quick refusal and the window keeps GTK's own theme.

#include <cstdint>
#include <memory>
#include <optional>

#include "config/window_settings.h"

namespace kavri::shell::gtk {

class DesktopColourScheme {
public:
    // Starts reading; the window's configured theme, when set, wins over the
    // desktop's choice. Called on the main loop's thread after GTK has
    // started.
    explicit DesktopColourScheme(std::optional<config::ThemeChoice> configured);
    ~DesktopColourScheme();
    DesktopColourScheme(const DesktopColourScheme&) = delete;
    DesktopColourScheme& operator=(const DesktopColourScheme&) = delete;

    struct State;

private:
    // Shared with the replies still on their way, which may come after this
    // object is gone.
    std::shared_ptr<State> state_;
};

}  // namespace kavri::shell::gtk
