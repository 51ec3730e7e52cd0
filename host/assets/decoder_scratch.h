#pragma once
// Working memory for the Brotli decoder that outlives one decode.
//
// A decode of the script bundle needs about half a MiB of decoder state,
// mostly the ring buffer. Taken from malloc and given back after every
// request, that memory returns to the kernel and is faulted in again on the
// next request (with the result's growing buffer, some 75 minor faults per
// decode of the bundle), which costs more than the decoding itself on a busy
// machine. Handing the decoder the same blocks every time keeps them mapped.

#include <brotli/decode.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace kavri::assets {

class DecoderScratch {
public:
    DecoderScratch() = default;
    DecoderScratch(const DecoderScratch&) = delete;
    DecoderScratch& operator=(const DecoderScratch&) = delete;

    // A decoder whose every allocation comes from this scratch. The scratch
    // must outlive it; one thread uses both.
    BrotliDecoderState* create_decoder();

    // The bytes held for reuse, in use or not.
    std::size_t held_bytes() const;

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size = 0;
        bool in_use = false;
    };

    static void* allocate(void* self, std::size_t size);
    static void release(void* self, void* address);

    std::vector<Block> blocks_;
};

}  // namespace kavri::assets
