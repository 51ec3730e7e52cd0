/*
 * Turns a font resolution into a zoom factor.
 */
#include "shell/gtk/font_resolution.h"

namespace kavri::shell::gtk {

double text_scale_of_font_resolution(int xft_dpi) {
    constexpr double default_dpi = 96;
    if (xft_dpi <= 0) return 1;
    // For example, 122880 is 120 dpi, giving 1.25.
    return xft_dpi / 1024.0 / default_dpi;
}

}  // namespace kavri::shell::gtk
