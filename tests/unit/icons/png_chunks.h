#pragma once
// Walks the chunk list of a PNG file so that tests can check which chunks an
// image holds and read its IHDR fields directly from the bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kavri::tests {

struct PngChunk {
    std::string type;
    std::span<const std::uint8_t> data;
};

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bit_depth = 0;
    std::uint8_t colour_type = 0;
    std::uint8_t compression = 0;
    std::uint8_t filter = 0;
    std::uint8_t interlace = 0;
};

// The chunks after the signature, in file order; empty if the bytes are not
// a well-formed chunk sequence (a chunk would run past the end).
std::vector<PngChunk> read_png_chunks(std::span<const std::uint8_t> png);

// The fields of an IHDR chunk's 13 data bytes.
PngHeader read_png_header(const PngChunk& ihdr);

}  // namespace kavri::tests
