/*
 * Samples the logo shape on a regular grid inside each pixel and stores the covered share as
 * alpha, row by row from the top.
 */
#include "draw_icon/rasterise.h"

#include "draw_icon/logo_mark.h"

namespace kavri::tools {

RgbaImage rasterise_logo_mark(std::uint32_t size, std::uint32_t samples_per_axis) {
    RgbaImage image;
    image.width = size;
    image.height = size;
    // Zero filling makes the image transparent black, so the loop has to write just the alpha
    // bytes.
    image.pixels.assign(std::size_t{size} * size * 4, 0);

    const double units_per_pixel = logo_grid_units / size;
    const std::uint32_t samples = samples_per_axis * samples_per_axis;
    for (std::uint32_t row = 0; row < size; ++row) {
        for (std::uint32_t column = 0; column < size; ++column) {
            std::uint32_t covered = 0;
            for (std::uint32_t sy = 0; sy < samples_per_axis; ++sy) {
                for (std::uint32_t sx = 0; sx < samples_per_axis; ++sx) {
                    // The 0.5 puts each sample at the centre of its cell: with 16 per axis the
                    // first lies 1/32 of a pixel in.
                    const double x = (column + (sx + 0.5) / samples_per_axis) * units_per_pixel;
                    const double y = (row + (sy + 0.5) / samples_per_axis) * units_per_pixel;
                    covered += logo_mark_contains(x, y) ? 1 : 0;
                }
            }
            // Red, green and blue stay 0: the mark is pure black everywhere.
            const std::size_t alpha_at = (std::size_t{row} * size + column) * 4 + 3;
            // Adding half the divisor rounds to nearest: 128 of 256 samples give (32640 + 128) /
            // 256 = 128, and all 256 give 255.
            image.pixels[alpha_at] =
                static_cast<std::uint8_t>((covered * 255 + samples / 2) / samples);
        }
    }
    return image;
}

}  // namespace kavri::tools
