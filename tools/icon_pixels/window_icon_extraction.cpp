/*
 * Reads the icon directory, decodes its first entry as a PNG and returns the pixels, stopping with
 * an error at the first step that fails.
 */
#include "icon_pixels/window_icon_extraction.h"

#include <string>

#include "icon_pixels/ico_directory.h"
#include "icon_pixels/png_rgba.h"

namespace kavri::tools {
namespace {

std::string size_text(std::uint32_t width, std::uint32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

Result<RgbaImage> extract_window_icon(std::span<const std::uint8_t> ico_file) {
    auto directory = read_ico_directory(ico_file);
    if (!directory) {
        return directory.error();
    }
    const IcoEntry& first = directory.value().entries.front();
    const std::string wanted = size_text(window_icon_size, window_icon_size);
    // Checked before decoding, so a first entry listed as 48x48 is refused here even if a 32x32
    // one follows.
    if (first.pixel_width() != window_icon_size || first.pixel_height() != window_icon_size) {
        return Error{"first image of the icon file is listed as " +
                     size_text(first.pixel_width(), first.pixel_height()) + ", not " + wanted};
    }

    // An entry stored as a bitmap rather than a PNG fails here, on the signature test in
    // decode_png_rgba.
    auto decoded = decode_png_rgba(ico_image_bytes(ico_file, first));
    if (!decoded) {
        return Error{"first image of the icon file: " + decoded.error().description};
    }
    // The directory entry could disagree with the picture itself.
    if (decoded.value().width != window_icon_size || decoded.value().height != window_icon_size) {
        return Error{"first image of the icon file decodes to " +
                     size_text(decoded.value().width, decoded.value().height) + ", not " +
                     wanted};
    }
    // Both sizes now match, so pixels holds 32 * 32 * 4 = 4096 bytes.
    return decoded;
}

}  // namespace kavri::tools
