/*
 * Compresses a whole input in one call, into a buffer sized beforehand for the worst case.
 */
#include "brotli_compress.h"

#include <brotli/encode.h>

#include <cstdint>

namespace kavri::embed_assets {

namespace {

constexpr int best_quality = BROTLI_MAX_QUALITY;  // 11
constexpr int window_bits = 22;

}  // namespace

Result<std::string> brotli_compress(std::string_view content) {
    std::string stream(BrotliEncoderMaxCompressedSize(content.size()), '\0');
    // The bound is 0 when the size calculation would overflow; empty content still has a nonzero
    // bound.
    if (stream.empty()) return Error{"file too large to compress"};
    // Passed in as the buffer's capacity and overwritten with the stream's real length, to which
    // the buffer is then cut.
    std::size_t stream_size = stream.size();
    const BROTLI_BOOL ok = BrotliEncoderCompress(
        best_quality, window_bits, BROTLI_MODE_GENERIC, content.size(),
        reinterpret_cast<const std::uint8_t*>(content.data()), &stream_size,
        reinterpret_cast<std::uint8_t*>(stream.data()));
    if (!ok) return Error{"brotli compression failed"};
    stream.resize(stream_size);
    return stream;
}

}  // namespace kavri::embed_assets
