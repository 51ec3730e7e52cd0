/*
 * Rasterises and encodes the logo once per requested size; the first encoding error is returned at
 * once, and the icons finished before it are dropped.
 */
#include "draw_icon/icon_set.h"

#include "draw_icon/png_encode.h"
#include "draw_icon/rasterise.h"

namespace kavri::tools {

Result<std::vector<PngIcon>> render_logo_icons(std::span<const std::uint32_t> sizes) {
    std::vector<PngIcon> icons;
    for (const std::uint32_t size : sizes) {
        auto png = encode_png_rgba(rasterise_logo_mark(size));
        if (!png) {
            return png.error();
        }
        icons.push_back(PngIcon{size, std::move(png).value()});
    }
    return icons;
}

}  // namespace kavri::tools
