#include "shell/text_scale_fit.h"

#include <algorithm>
#include <cmath>

namespace kavri::shell {

TextScaleFit fit_text_scale(LogicalSize configured, double text_scale, LogicalSize available) {
    if (!std::isfinite(text_scale) || text_scale <= 0) text_scale = 1;
    const LogicalSize wanted{configured.width * text_scale, configured.height * text_scale};
    double shrink = 1;
    if (available.width > 0 && wanted.width > available.width) shrink = std::min(shrink, available.width / wanted.width);
    if (available.height > 0 && wanted.height > available.height) {
        shrink = std::min(shrink, available.height / wanted.height);
    }
    // Whole logical pixels: windows have no fractional sizes, and rounding
    // down keeps a shrunk window inside the space it was fitted to.
    const auto side = [&](double length) { return shrink < 1 ? std::floor(length * shrink) : std::round(length); };
    return TextScaleFit{.content = {side(wanted.width), side(wanted.height)}, .page_zoom = shrink};
}

}  // namespace kavri::shell
