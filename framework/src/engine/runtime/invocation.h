#pragma once

#include <memory>

namespace vantrel::engine {

class InvocationTimer;

// A call bound in advance and run later: an event handler, a per-frame callback, a background
// job or a timer entry. Held by shared pointer.
class Invocation {
  public:
    virtual void invoke() = 0;
    virtual ~Invocation() = default;

    // Seconds on the engine's clock at which the timer last scheduled it to run.
    double due() const { return due_; }

  private:
    friend class InvocationTimer;
    double due_ = 0.0;
};

// A callable with one parameter: a frame delta, a value, a flag, an input event or a cell.
template <class P>
class ParameterizedInvocation : public std::enable_shared_from_this<ParameterizedInvocation<P>> {
  public:
    virtual void invoke(P parameter) = 0;
    virtual ~ParameterizedInvocation() = default;
};

// The invocation a shared pointer holds; an empty pointer is a broken invariant.
Invocation& invocationOf(const std::shared_ptr<Invocation>& invocation);

}  // namespace vantrel::engine
