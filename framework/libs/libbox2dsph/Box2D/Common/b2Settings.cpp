/*
 * Engine heap over nedmalloc: a failed allocation throws std::bad_alloc, and freeing null does
 * nothing.
 */
#include "Box2D/Common/b2Settings.h"

#include <new>

#include "common/ned_malloc.h"

void* b2Alloc(std::size_t size) {
    void* mem = nedmalloc(size);
    if (mem == nullptr) {
        throw std::bad_alloc();
    }
    return mem;
}

void b2Free(void* mem) {
    if (mem != nullptr) {
        nedfree(mem);
    }
}
