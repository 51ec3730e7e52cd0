/*
 * Runs one stored stream through the Brotli decoder in a loop that refills the input window when
 * it is empty, decodes into a fixed output buffer and appends what came out to the result. The
 * decoder's verdict after each step decides whether the loop goes on, returns the text or returns
 * an error. The handle destroys the decoder on every return path, so a lent scratch gets its
 * blocks back before the caller can decode again.
 */
#include "assets/brotli_decode.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace kavri::assets {

namespace {

constexpr std::size_t buffer_size = 4096;

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};
using DecoderHandle = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

Error decode_error(const char* what) { return Error{std::string("brotli stream ") + what}; }

}  // namespace

Result<std::string> brotli_decode(std::span<const std::uint8_t> stream, std::size_t decoded_size,
                                  DecoderScratch* scratch) {
    const DecoderHandle decoder{scratch != nullptr ? scratch->create_decoder()
                                                   : BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)};
    if (!decoder) return decode_error("decoder could not be created");

    std::string decoded;
    // This is only a capacity: a wrong size costs memory or a reallocation but does not change the
    // result.
    decoded.reserve(decoded_size != 0 ? decoded_size : stream.size());
    std::array<std::uint8_t, buffer_size> output{};

    // The stored bytes are handed over one 4,096-byte window at a time, so the
    // decoder never sees more input than a file reader of that size would give.
    std::size_t consumed = 0;
    const std::uint8_t* next_in = nullptr;
    std::size_t available_in = 0;
    while (true) {
        // Refilling waits until the decoder has used up the window, since unread bytes would
        // otherwise be skipped. A stream of 10,000 bytes goes in as 4,096, 4,096 and 1,808, with
        // consumed at 4,096, 8,192 and 10,000.
        if (available_in == 0 && consumed < stream.size()) {
            next_in = stream.data() + consumed;
            available_in = std::min(buffer_size, stream.size() - consumed);
            consumed += available_in;
        }
        std::uint8_t* next_out = output.data();
        std::size_t available_out = output.size();
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        // Appending comes before the verdict is looked at, because the step that reports success
        // may also have produced the last bytes.
        decoded.append(reinterpret_cast<const char*>(output.data()), output.size() - available_out);

        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                // Leftover bytes can sit in the current window or in windows not yet handed over,
                // so both are checked.
                if (available_in != 0 || consumed != stream.size()) {
                    return decode_error("has bytes after its end");
                }
                return decoded;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                break;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
                // Nothing is left to refill from, so going round again would never end. An empty
                // stream ends up here on the first pass.
                if (consumed == stream.size()) return decode_error("is truncated");
                break;
            case BROTLI_DECODER_RESULT_ERROR:
                return Error{std::string("brotli stream is damaged: ") +
                             BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get()))};
        }
    }
}

}  // namespace kavri::assets
