#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "config/window_icon.h"
#include "shell/gtk/gobject_ptr.h"

namespace kavri::shell::gtk {

// A pixbuf over a copy of the icon's RGBA pixels.
GObjectPtr<GdkPixbuf> make_icon_pixbuf(const config::WindowIcon& icon);

}  // namespace kavri::shell::gtk
