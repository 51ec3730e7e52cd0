/*
 * Cuts PNG bytes into chunks and unpacks the fields of an IHDR. A test passes a whole file to
 * read_png_chunks and one of the resulting chunks to read_png_header. Each chunk's data is a view
 * into the caller's bytes, which must outlive it.
 */
#include "png_chunks.h"

namespace kavri::tests {
namespace {

std::uint32_t read_u32_be(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

constexpr std::size_t signature_size = 8;
constexpr std::size_t chunk_overhead = 12;  // length, type, CRC

}  // namespace

std::vector<PngChunk> read_png_chunks(std::span<const std::uint8_t> png) {
    std::vector<PngChunk> chunks;
    std::size_t at = signature_size;
    while (at < png.size()) {
        if (png.size() - at < chunk_overhead) {
            return {};
        }
        const std::uint32_t length = read_u32_be(png, at);
        // Subtracting from the size cannot wrap for a huge length, as adding to the position
        // could; the check above keeps the difference from going below zero.
        if (png.size() - at - chunk_overhead < length) {
            return {};
        }
        chunks.push_back(PngChunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                                  png.subspan(at + 8, length)});
        // An IHDR with 13 data bytes takes 25 in all, so the walk goes from 8 to 33.
        at += chunk_overhead + length;
    }
    return chunks;
}

PngHeader read_png_header(const PngChunk& ihdr) {
    PngHeader header;
    // With another size the header comes back all zero.
    if (ihdr.data.size() != 13) {
        return header;
    }
    header.width = read_u32_be(ihdr.data, 0);
    header.height = read_u32_be(ihdr.data, 4);
    header.bit_depth = ihdr.data[8];
    header.colour_type = ihdr.data[9];
    header.compression = ihdr.data[10];
    header.filter = ihdr.data[11];
    header.interlace = ihdr.data[12];
    return header;
}

}  // namespace kavri::tests
