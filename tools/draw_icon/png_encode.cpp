#include "draw_icon/png_encode.h"

#include <png.h>

#include <csetjmp>
#include <string>

namespace kavri::tools {
namespace {

class PngWriter {
public:
    PngWriter()
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    bool ready() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() { return png_; }
    png_infop info() { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

void append_to_vector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

// libpng reports errors by longjmp. Everything with a destructor is created by
// the caller before the jump buffer is set, so the jump skips no destructor.
bool write_png(PngWriter& writer, const RgbaImage& image, std::vector<png_bytep>& rows,
               std::vector<std::uint8_t>& out) {
    png_structp png = writer.png();
    png_infop info = writer.info();
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, append_to_vector, no_flush);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    // libpng starts a new IDAT chunk each time its compression buffer fills.
    // A buffer larger than the raw rows (which deflate at worst barely grows)
    // keeps the whole image in a single IDAT.
    const std::size_t raw_size = std::size_t{image.height} * (1 + std::size_t{image.width} * 4);
    png_set_compression_buffer_size(png, raw_size + raw_size / 16 + 1024);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_png_rgba(const RgbaImage& image) {
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != std::size_t{image.width} * image.height * 4) {
        return Error{"cannot encode an image of " + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + " with " +
                     std::to_string(image.pixels.size()) + " bytes of pixels"};
    }
    PngWriter writer;
    if (!writer.ready()) {
        return Error{"libpng could not start a PNG writer"};
    }
    std::vector<png_bytep> rows(image.height);
    // libpng takes non-const row pointers but only reads them while writing.
    auto* first = const_cast<png_bytep>(image.pixels.data());
    for (std::uint32_t row = 0; row < image.height; ++row) {
        rows[row] = first + std::size_t{row} * image.width * 4;
    }
    std::vector<std::uint8_t> out;
    if (!write_png(writer, image, rows, out)) {
        return Error{"libpng failed to encode the image"};
    }
    return out;
}

}  // namespace kavri::tools
