// The scalable icon must be the same mark as the pixel icons: librsvg (through
// gdk-pixbuf, as the desktop's icon theme loads it) renders the SVG, and the
// result is compared with the rasteriser's image of the same size.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "draw_icon/logo_svg.h"
#include "draw_icon/rasterise.h"

namespace kavri::tests {
namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, GObjectUnref>;

PixbufPtr render_svg(const std::string& svg, int size) {
    GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_stream_at_scale(stream, size, size, FALSE, nullptr, &error);
    g_object_unref(stream);
    if (error != nullptr) {
        ADD_FAILURE() << "the SVG does not load: " << error->message;
        g_error_free(error);
    }
    return PixbufPtr(pixbuf);
}

TEST(LogoSvg, RendersAsTheSameMarkAsThePixelIcons) {
    const std::string svg = tools::logo_mark_svg();
    EXPECT_NE(svg.find("viewBox=\"0 0 16 16\""), std::string::npos) << svg;

    for (const int size : {16, 48, 256}) {
        SCOPED_TRACE(std::to_string(size) + " px");
        PixbufPtr rendered = render_svg(svg, size);
        ASSERT_TRUE(rendered);
        ASSERT_EQ(gdk_pixbuf_get_width(rendered.get()), size);
        ASSERT_EQ(gdk_pixbuf_get_height(rendered.get()), size);
        ASSERT_TRUE(gdk_pixbuf_get_has_alpha(rendered.get()));
        const int stride = gdk_pixbuf_get_rowstride(rendered.get());
        const guchar* pixels = gdk_pixbuf_read_pixels(rendered.get());
        const tools::RgbaImage drawn = tools::rasterise_logo_mark(static_cast<std::uint32_t>(size));

        // Both smooth the edges, each its own way: an edge pixel may differ a
        // little (librsvg's largest difference is 12 to 30 of 255 here), but
        // a shape out of place or missing differs by far more than a quarter.
        long total_difference = 0;
        int largest_difference = 0;
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const guchar* pixel = pixels + row * stride + column * 4;
                EXPECT_EQ(pixel[0] | pixel[1] | pixel[2], 0) << "black only, at " << row << "," << column;
                const int alpha_drawn = drawn.pixels[(static_cast<std::size_t>(row) * size + column) * 4 + 3];
                const int difference = std::abs(pixel[3] - alpha_drawn);
                total_difference += difference;
                largest_difference = std::max(largest_difference, difference);
            }
        }
        EXPECT_LT(largest_difference, 64);
        EXPECT_LT(static_cast<double>(total_difference) / (size * size), 3.0);
    }
}

}  // namespace
}  // namespace kavri::tests
