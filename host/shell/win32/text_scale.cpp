/*
 * Divides the web view's scale by the window's DPI scale: 1.8 at 144 DPI gives 1.2, never below 1.
 */
#include "shell/win32/text_scale.h"

#include <cmath>

namespace kavri::shell::win32 {

double text_scale_of(double rasterization_scale, unsigned dpi) {
    if (!std::isfinite(rasterization_scale) || rasterization_scale <= 0 || dpi == 0) return 1;
    const double scale = std::round(rasterization_scale / (dpi / 96.0) * 100) / 100;
    return scale < 1 ? 1 : scale;
}

}  // namespace kavri::shell::win32
