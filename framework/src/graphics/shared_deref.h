#pragma once

#include <memory>

#include "logging/assertion.h"

namespace vantrel::graphics {

// The object a shared pointer holds; an empty pointer stops in the assertion "px != 0".
template <class T>
T& deref(const std::shared_ptr<T>& pointer) {
    T* px = pointer.get();
    VANTREL_ASSERT(px != 0);
    return *px;
}

}  // namespace vantrel::graphics
