/*
 * Requests of up to 8,192 bytes are rounded up and served first from the caller's thread cache,
 * and freed blocks small enough go back into that cache instead of to the system.
 */
#include "common/ned_malloc.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/ned_block.h"
#include "common/ned_pool.h"
#include "logging/assertion.h"

using vantrel::memory::NedPool;
using vantrel::memory::ThreadCache;

void* nedmalloc(std::size_t size) {
    size = std::max(size, vantrel::memory::kSmallestRequest);
    ThreadCache* cache = NedPool::instance().cacheOfCaller();
    if (cache != nullptr && size <= vantrel::memory::kLargestCachedRequest) {
        // The rounded size is kept on a miss too, so the block fits its bin when freed.
        size = ThreadCache::roundedRequest(size);
        if (void* block = cache->take(size)) {
            return block;
        }
    }
    return vantrel::memory::allocateBlock(size);
}

void* nedcalloc(std::size_t count, std::size_t size) {
    // Rejects a product that would wrap; a zero count or size gives a 16-byte block with nothing
    // to clear.
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) {
        return nullptr;
    }
    const std::size_t bytes = count * size;
    void* block = nedmalloc(bytes);
    if (block != nullptr) {
        std::memset(block, 0, bytes);
    }
    return block;
}

void nedfree(void* block) {
    VANTREL_ASSERT(block != nullptr);
    const std::size_t usable = vantrel::memory::blockUsableSize(block);
    ThreadCache* cache = NedPool::instance().cacheOfCaller();
    // Larger blocks, and every block of a thread without a cache, go straight back to the system.
    if (cache != nullptr && usable <= vantrel::memory::kLargestCachedBlock) {
        cache->put(block, usable);
    } else {
        vantrel::memory::releaseBlock(block);
    }
}
