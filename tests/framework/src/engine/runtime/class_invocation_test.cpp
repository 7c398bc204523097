/*
 * Checks makeClassInvocation, which binds an object and one of its member functions into an
 * Invocation. Recorder logs each call, so tests compare the list of calls. When a stored argument
 * is given, the result is a ParameterizedInvocation. It can also be called with a fresh argument,
 * and it shares ownership of itself through shared_from_this. Invocations are allocated from the
 * SmallObjectAllocator pools.
 */
#include "engine/runtime/class_invocation.h"

#include <gtest/gtest.h>

#include "common/small_object_allocator.h"

#include <string>
#include <vector>

namespace vantrel::engine {
namespace {

struct Recorder {
    std::vector<std::string> calls;
    void tap() { calls.push_back("tap"); }
    void step(float dt) { calls.push_back("step " + std::to_string(dt)); }
    void pick(int index) { calls.push_back("pick " + std::to_string(index)); }
};

struct DerivedRecorder : Recorder {};

TEST(ClassInvocationTest, WithoutParameterCallsTheBoundMember) {
    Recorder recorder;
    const std::shared_ptr<Invocation> invocation = makeClassInvocation(&recorder, &Recorder::tap);
    invocation->invoke();
    invocation->invoke();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"tap", "tap"}));
}

TEST(ClassInvocationTest, ParameterizedUsesTheGivenOrTheStoredArgument) {
    Recorder recorder;
    auto invocation = makeClassInvocation(&recorder, &Recorder::step, 0.5f);
    // As a per-frame callback it gets the frame delta; on the timer, the stored value.
    static_cast<ParameterizedInvocation<float>&>(*invocation).invoke(0.25f);
    // The plain invoke passes the stored 0.5, while the call above passed its own 0.25.
    static_cast<Invocation&>(*invocation).invoke();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"step 0.250000", "step 0.500000"}));
}

TEST(ClassInvocationTest, ParameterizedSharesOwnershipWithItself) {
    Recorder recorder;
    auto invocation = makeClassInvocation(&recorder, &Recorder::pick, 3);
    ParameterizedInvocation<int>& callable = *invocation;
    // shared_from_this gives the same object. The temporary pointer it returns is dropped at once,
    // so the count is back to one.
    EXPECT_EQ(callable.shared_from_this().get(), &callable);
    EXPECT_EQ(invocation.use_count(), 1);
}

TEST(ClassInvocationTest, BindsAnObjectOfADerivedClass) {
    DerivedRecorder recorder;
    // A member pointer of the base class is bound to an object of the derived class.
    makeClassInvocation(&recorder, &Recorder::pick, 7)->invoke();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"pick 7"}));
}

TEST(ClassInvocationTest, ComesFromTheSmallObjectPools) {
    Recorder recorder;
    const auto invocation = makeClassInvocation(&recorder, &Recorder::tap);
    // A non-zero size class shows the object came from one of the pools.
    EXPECT_NE(SmallObjectAllocator::instance()->sizeClassOf(invocation.get()), 0u);
}

}  // namespace
}  // namespace vantrel::engine
