#pragma once

#include <cstddef>

#include "logging/assertion.h"

// Base that gives `Item` its own operator new and delete, taking every object's storage from
// one `Pool` of Item slots (a ResizablePool or LockedResizablePool), made on first use. The
// slots fit Item exactly, so a class derived from Item cannot be made with them.
template <class Item, class Pool>
class PoolAllocated {
  public:
    static void* operator new(std::size_t size) {
        VANTREL_ASSERT(size == sizeof(Item));
        return pool().allocate();
    }

    static void operator delete(void* item) { pool().free(item); }

  private:
    static Pool& pool() {
        static Pool pool;
        return pool;
    }
};
