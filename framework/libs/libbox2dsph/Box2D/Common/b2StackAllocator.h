#pragma once

#include "Box2D/Common/b2Settings.h"

// Scratch memory of one step. A busy step of 4,200 bodies holds, at once, two arrays of body
// pointers (the island and its search stack, 67 KB), the island's array of contact pointers
// (up to about 60,000 contacts when every fluid particle sits in a dense pool: 480 KB) and the
// contact constraints of the largest island (120 KB). 1 MiB keeps all of it in the buffer.
constexpr int32 b2_stackSize = 1024 * 1024;
constexpr int32 b2_maxStackEntries = 32;

// A stack of scratch allocations that are freed in reverse order. What does not fit in the
// buffer continues on the heap.
class b2StackAllocator {
  public:
    b2StackAllocator();
    ~b2StackAllocator();
    b2StackAllocator(const b2StackAllocator&) = delete;
    b2StackAllocator& operator=(const b2StackAllocator&) = delete;

    void* Allocate(int32 size);
    // p must be the most recent allocation that is still live.
    void Free(void* p);

    // Peak of the bytes handed out at once, buffer and heap together.
    int32 GetMaxAllocation() const { return m_maxAllocation; }

  private:
    struct b2StackEntry {
        char* data = nullptr;
        int32 size = 0;
        bool usedMalloc = false;
    };

    char* m_data;
    int32 m_index = 0;
    int32 m_allocation = 0;
    int32 m_maxAllocation = 0;
    b2StackEntry m_entries[b2_maxStackEntries];
    int32 m_entryCount = 0;
};
