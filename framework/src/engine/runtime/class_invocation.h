#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "common/replacement_allocator.h"
#include "engine/runtime/invocation.h"

namespace vantrel::engine {

// Binds an object and one of its member functions. With a parameter type P it is also a
// ParameterizedInvocation<P>: invoke(p) passes p, while invoke() passes the argument stored at
// construction, so the same object can run on the timer.
template <class T, class P = void>
class ClassInvocation final : public Invocation, public ParameterizedInvocation<P> {
  public:
    using Method = void (T::*)(P);

    ClassInvocation(T* object, Method method, P argument)
        : method_(method), object_(object), argument_(std::move(argument)) {}

    void invoke() override { (object_->*method_)(argument_); }
    void invoke(P parameter) override { (object_->*method_)(std::move(parameter)); }

  private:
    Method method_;
    T* object_;
    P argument_;
};

template <class T>
class ClassInvocation<T, void> final : public Invocation {
  public:
    using Method = void (T::*)();

    ClassInvocation(T* object, Method method) : object_(object), method_(method) {}

    void invoke() override { (object_->*method_)(); }

  private:
    T* object_;
    Method method_;
};

namespace detail {

// Invocations are small and made often: they and their counts come from the small-object pools.
template <class InvocationType, class... Args>
std::shared_ptr<InvocationType> allocateInvocation(Args&&... args) {
    return std::allocate_shared<InvocationType>(ReplacementAllocator<InvocationType>(),
                                                std::forward<Args>(args)...);
}

}  // namespace detail

// The class is the one that declares the member function; object may be of a derived class.
template <class T>
std::shared_ptr<ClassInvocation<T>> makeClassInvocation(std::type_identity_t<T>* object,
                                                        void (T::*method)()) {
    return detail::allocateInvocation<ClassInvocation<T>>(object, method);
}

template <class T, class P>
std::shared_ptr<ClassInvocation<T, P>> makeClassInvocation(std::type_identity_t<T>* object,
                                                           void (T::*method)(P),
                                                           std::type_identity_t<P> argument) {
    return detail::allocateInvocation<ClassInvocation<T, P>>(object, method, std::move(argument));
}

}  // namespace vantrel::engine
