#pragma once

#include <vector>

#include "Box2D/Common/b2HeapAllocator.h"
#include "Box2D/Common/b2Settings.h"

constexpr int32 b2_chunkSize = 4096;
constexpr int32 b2_maxBlockSize = 640;
constexpr int32 b2_blockSizes = 14;
constexpr int32 b2_chunkArrayIncrement = 128;

// Small-object allocator of one world. Requests of 1 to 640 bytes go to the smallest of 14 size
// classes; each class is carved from 4,096-byte chunks and recycled through its own free list.
// Memory goes back to the heap only when the allocator is destroyed.
class b2BlockAllocator {
  public:
    b2BlockAllocator();
    ~b2BlockAllocator();
    b2BlockAllocator(const b2BlockAllocator&) = delete;
    b2BlockAllocator& operator=(const b2BlockAllocator&) = delete;

    // A block of at least size bytes, 0 < size <= b2_maxBlockSize.
    void* Allocate(int32 size);
    // Returns a block; size must be the one it was allocated with.
    void Free(void* p, int32 size);

  private:
    struct b2Block {
        b2Block* next;
    };
    struct b2Chunk {
        int32 blockSize = 0;
        b2Block* blocks = nullptr;
    };

    std::vector<b2Chunk, b2HeapAllocator<b2Chunk>> m_chunks;
    b2Block* m_freeLists[b2_blockSizes] = {};
};
