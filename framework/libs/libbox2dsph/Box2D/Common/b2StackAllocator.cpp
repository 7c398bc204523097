#include "Box2D/Common/b2StackAllocator.h"

#include <cstddef>

#include "Box2D/Common/b2Math.h"

namespace {
// Every block starts aligned for any type, whatever sizes came before it.
constexpr int32 k_alignment = alignof(std::max_align_t);
int32 AlignedSize(int32 size) {
    return (size + k_alignment - 1) & ~(k_alignment - 1);
}
}  // namespace

// The buffer lives on the heap so that a world may sit on a thread's stack.
b2StackAllocator::b2StackAllocator() : m_data(static_cast<char*>(b2Alloc(b2_stackSize))) {}

b2StackAllocator::~b2StackAllocator() {
    b2Assert(m_index == 0);
    b2Assert(m_entryCount == 0);
    b2Free(m_data);
}

void* b2StackAllocator::Allocate(int32 requestedSize) {
    b2Assert(m_entryCount < b2_maxStackEntries);
    const int32 size = AlignedSize(requestedSize);

    b2StackEntry* entry = m_entries + m_entryCount;
    entry->size = size;
    if (m_index + size > b2_stackSize) {
        entry->data = static_cast<char*>(b2Alloc(size));
        entry->usedMalloc = true;
    } else {
        entry->data = m_data + m_index;
        entry->usedMalloc = false;
        m_index += size;
    }

    m_allocation += size;
    m_maxAllocation = b2Max(m_maxAllocation, m_allocation);
    ++m_entryCount;

    return entry->data;
}

void b2StackAllocator::Free(void* p) {
    b2Assert(m_entryCount > 0);
    b2StackEntry* entry = m_entries + m_entryCount - 1;
    b2Assert(p == entry->data);
    if (entry->usedMalloc) {
        b2Free(p);
    } else {
        m_index -= entry->size;
    }
    m_allocation -= entry->size;
    --m_entryCount;
}
