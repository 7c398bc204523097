/*
 * Keeps a last-in-first-out stack of trivially copyable values in an inline array of N, moving
 * them to the heap and doubling the capacity only once it outgrows that array. Copying is deleted
 * because the pointer may alias the inline array.
 */
#pragma once

#include <cstring>
#include <type_traits>

#include "Box2D/Common/b2Settings.h"

// A stack that starts in place and moves to the heap, doubling, only when it outgrows N.
template <typename T, int32 N>
class b2GrowableStack {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    b2GrowableStack() = default;
    ~b2GrowableStack() {
        if (m_stack != m_array) {
            b2Free(m_stack);
        }
    }
    b2GrowableStack(const b2GrowableStack&) = delete;
    b2GrowableStack& operator=(const b2GrowableStack&) = delete;

    void Push(const T& element) {
        if (m_count == m_capacity) {
            T* old = m_stack;
            m_capacity *= 2;
            m_stack = static_cast<T*>(b2Alloc(m_capacity * sizeof(T)));
            // memcpy is why T must be trivially copyable; the inline array is never freed.
            std::memcpy(m_stack, old, m_count * sizeof(T));
            if (old != m_array) {
                b2Free(old);
            }
        }
        m_stack[m_count] = element;
        ++m_count;
    }

    T Pop() {
        b2Assert(m_count > 0);
        --m_count;
        return m_stack[m_count];
    }

    int32 GetCount() const { return m_count; }

  private:
    T m_array[N];
    T* m_stack = m_array;
    int32 m_count = 0;
    int32 m_capacity = N;
};
