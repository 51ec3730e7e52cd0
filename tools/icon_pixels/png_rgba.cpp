#include "icon_pixels/png_rgba.h"

#include <png.h>

#include <algorithm>
#include <string>

namespace kavri::tools {
namespace {

// libpng's simplified reader keeps its state behind png_image; this frees it
// on every path out, including the error returns.
class PngImageReader {
public:
    PngImageReader() {
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngImageReader() { png_image_free(&image_); }
    PngImageReader(const PngImageReader&) = delete;
    PngImageReader& operator=(const PngImageReader&) = delete;

    png_image& image() { return image_; }

    std::string failure() const {
        return std::string{"PNG does not decode: "} + image_.message;
    }

private:
    png_image image_{};
};

}  // namespace

bool has_png_signature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof png_signature &&
           std::equal(std::begin(png_signature), std::end(png_signature), bytes.begin());
}

Result<RgbaImage> decode_png_rgba(std::span<const std::uint8_t> png) {
    if (!has_png_signature(png)) {
        return Error{"image is not a PNG (no PNG signature)"};
    }
    PngImageReader reader;
    png_image& image = reader.image();
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        return Error{reader.failure()};
    }
    // Straight alpha in the file's own (sRGB) encoding: for an 8-bit RGBA file
    // without gamma chunks the bytes come out exactly as stored.
    image.format = PNG_FORMAT_RGBA;

    RgbaImage decoded;
    decoded.width = image.width;
    decoded.height = image.height;
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        return Error{reader.failure()};
    }
    return decoded;
}

}  // namespace kavri::tools
