#include "Box2D/Common/b2Settings.h"

#include <cstdlib>
#include <new>

void* b2Alloc(std::size_t size) {
    void* mem = std::malloc(size);
    if (mem == nullptr) {
        throw std::bad_alloc();
    }
    return mem;
}

void b2Free(void* mem) {
    std::free(mem);
}
