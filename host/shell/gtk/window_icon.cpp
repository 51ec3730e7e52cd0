/*
 * Turns the configured icon's raw pixels into a GdkPixbuf.
 */
#include "shell/gtk/window_icon.h"

namespace kavri::shell::gtk {

GObjectPtr<GdkPixbuf> make_icon_pixbuf(const config::WindowIcon& icon) {
    GBytesPtr pixels(g_bytes_new(icon.rgba.data(), icon.rgba.size()));
    const int width = static_cast<int>(icon.width);
    const int height = static_cast<int>(icon.height);
    // Rows follow each other without padding, so a 32-pixel-wide icon has a stride of 128 bytes.
    return GObjectPtr<GdkPixbuf>(
        gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, width, height, width * 4));
}

}  // namespace kavri::shell::gtk
