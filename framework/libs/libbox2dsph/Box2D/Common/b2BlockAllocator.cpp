/*
 * Hands out small blocks from per-class free lists. A request size maps through a lookup table
 * built at compile time to one of 14 classes. Allocate pops that class's free list, and only when
 * the list is empty does it carve a fresh 4,096-byte chunk into blocks of that class. Free pushes
 * a block back onto its list, so the last freed block is reused first. Chunks return to the heap
 * only in the destructor.
 */
#include "Box2D/Common/b2BlockAllocator.h"

#include <array>

namespace {

constexpr int32 s_blockSizes[b2_blockSizes] = {16,  32,  64,  96,  128, 160, 192,
                                               224, 256, 320, 384, 448, 512, 640};

// Maps a request size to its class, built once at compile time so that no world has to fill
// it and no two threads can race on it.
constexpr std::array<uint8, b2_maxBlockSize + 1> MakeBlockSizeLookup() {
    std::array<uint8, b2_maxBlockSize + 1> lookup{};
    int32 j = 0;
    // Class j covers sizes above the previous class's size up to s_blockSizes[j]. For example, 100
    // passes 16, 32, 64 and 96, so j ends at 4, a 128-byte block. Entry 0 stays 0 and is never
    // looked up.
    for (int32 i = 1; i <= b2_maxBlockSize; ++i) {
        b2Assert(j < b2_blockSizes);
        if (i > s_blockSizes[j]) {
            ++j;
        }
        lookup[i] = static_cast<uint8>(j);
    }
    return lookup;
}

constexpr std::array<uint8, b2_maxBlockSize + 1> s_blockSizeLookup = MakeBlockSizeLookup();

int32 SizeClass(int32 size) {
    b2Assert(0 < size && size <= b2_maxBlockSize);
    const int32 index = s_blockSizeLookup[size];
    b2Assert(0 <= index && index < b2_blockSizes);
    return index;
}

}  // namespace

b2BlockAllocator::b2BlockAllocator() {
    m_chunks.reserve(b2_chunkArrayIncrement);
}

b2BlockAllocator::~b2BlockAllocator() {
    for (const b2Chunk& chunk : m_chunks) {
        b2Free(chunk.blocks);
    }
}

void* b2BlockAllocator::Allocate(int32 size) {
    const int32 index = SizeClass(size);

    if (b2Block* block = m_freeLists[index]) {
        m_freeLists[index] = block->next;
        return block;
    }

    if (m_chunks.size() == m_chunks.capacity()) {
        m_chunks.reserve(m_chunks.capacity() + b2_chunkArrayIncrement);
    }
    b2Chunk& chunk = m_chunks.emplace_back();
    chunk.blocks = static_cast<b2Block*>(b2Alloc(b2_chunkSize));
    chunk.blockSize = s_blockSizes[index];

    const int32 blockSize = chunk.blockSize;
    // For 640-byte blocks this is 6, leaving 256 bytes of the chunk unused.
    const int32 blockCount = b2_chunkSize / blockSize;
    b2Assert(blockCount * blockSize <= b2_chunkSize);

    // Link the chunk's blocks in address order; the first one is handed out now.
    char* const area = reinterpret_cast<char*>(chunk.blocks);
    for (int32 i = 0; i < blockCount - 1; ++i) {
        reinterpret_cast<b2Block*>(area + blockSize * i)->next =
            reinterpret_cast<b2Block*>(area + blockSize * (i + 1));
    }
    reinterpret_cast<b2Block*>(area + blockSize * (blockCount - 1))->next = nullptr;

    m_freeLists[index] = chunk.blocks->next;
    return chunk.blocks;
}

void b2BlockAllocator::Free(void* p, int32 size) {
    const int32 index = SizeClass(size);
    b2Block* block = static_cast<b2Block*>(p);
    block->next = m_freeLists[index];
    m_freeLists[index] = block;
}
