#include "common/ned_block.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include "logging/assertion.h"

namespace vantrel::memory {
namespace {

// Keeps the body at the system allocator's full alignment.
struct alignas(std::max_align_t) BlockHeader {
    std::uintptr_t tag;
};
constexpr std::size_t kHeaderSize = sizeof(BlockHeader);

// Fixed at first use from the clock, with the low three bits cleared and bit 3 set, so that no
// pointer-sized value left in memory by chance is likely to match.
std::uintptr_t magic() {
    static const std::uintptr_t value = [] {
        const auto ticks =
            static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count());
        return (static_cast<std::uintptr_t>(ticks ^ 0x55555550u) & ~std::uintptr_t{7}) | 8u;
    }();
    return value;
}

// The tag ties the header to the block's own address, so a copy elsewhere does not match.
std::uintptr_t tagFor(const void* block) {
    return magic() ^ reinterpret_cast<std::uintptr_t>(block);
}

BlockHeader* headerOf(const void* block) {
    return reinterpret_cast<BlockHeader*>(
        const_cast<unsigned char*>(static_cast<const unsigned char*>(block) - kHeaderSize));
}

}  // namespace

void* allocateBlock(std::size_t bodySize) {
    bodySize = std::max(bodySize, kSmallestBlockBody);
    if (bodySize > std::numeric_limits<std::size_t>::max() - kHeaderSize) {
        return nullptr;
    }
    void* raw = std::malloc(kHeaderSize + bodySize);
    if (raw == nullptr) {
        return nullptr;
    }
    void* block = static_cast<unsigned char*>(raw) + kHeaderSize;
    new (raw) BlockHeader{tagFor(block)};
    return block;
}

void releaseBlock(void* block) {
    VANTREL_ASSERT(isAllocatorBlock(block));
    BlockHeader* header = headerOf(block);
    // A block given back twice no longer carries its tag.
    header->tag = 0;
    std::free(header);
}

std::size_t blockUsableSize(const void* block) {
    VANTREL_ASSERT(isAllocatorBlock(block));
    return malloc_usable_size(headerOf(block)) - kHeaderSize;
}

bool isAllocatorBlock(const void* block) {
    return headerOf(block)->tag == tagFor(block);
}

}  // namespace vantrel::memory
