#include "assets/decoder_scratch.h"

namespace kavri::assets {

BrotliDecoderState* DecoderScratch::create_decoder() {
    return BrotliDecoderCreateInstance(&DecoderScratch::allocate, &DecoderScratch::release, this);
}

std::size_t DecoderScratch::held_bytes() const {
    std::size_t total = 0;
    for (const Block& block : blocks_) total += block.size;
    return total;
}

// The decoder asks for the same handful of sizes on every decode of the same
// stream, so the smallest free block that fits is almost always an exact fit
// and the scratch stops growing after the first decode.
void* DecoderScratch::allocate(void* self, std::size_t size) {
    auto& blocks = static_cast<DecoderScratch*>(self)->blocks_;
    Block* best = nullptr;
    for (Block& block : blocks) {
        if (block.in_use || block.size < size) continue;
        if (best == nullptr || block.size < best->size) best = &block;
    }
    if (best == nullptr) {
        // A new block is zero-filled here, so its pages are touched once now
        // and stay resident for every later decode.
        blocks.push_back(Block{std::make_unique<std::byte[]>(size), size, false});
        best = &blocks.back();
    }
    best->in_use = true;
    return best->memory.get();
}

void DecoderScratch::release(void* self, void* address) {
    if (address == nullptr) return;
    for (Block& block : static_cast<DecoderScratch*>(self)->blocks_) {
        if (block.memory.get() == address) {
            block.in_use = false;
            return;
        }
    }
}

}  // namespace kavri::assets
