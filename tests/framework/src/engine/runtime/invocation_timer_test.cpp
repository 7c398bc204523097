/*
 * Checks InvocationTimer and PendingInvocations using Probes, which log their name when called and
 * "~name" when destroyed. schedule(invocation, delay, now) makes an entry due at now plus delay.
 * fireDue(now) runs the entries due strictly before now, in order of due time, with equal due
 * times kept in the order they were scheduled, and releases each fired entry. Entries added during
 * a pass always wait for a later pass. cancel removes only the given invocation's entry, works
 * from inside an invoke, and does nothing for an invocation that is not scheduled.
 */
#include "engine/runtime/invocation_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/pending_invocations.h"

namespace vantrel::engine {
namespace {

// An invocation whose call is a test's lambda; it logs its name when called and destroyed.
class Probe : public Invocation {
  public:
    Probe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Logging the destruction shows when the timer lets go of its reference.
    ~Probe() override { log_.push_back("~" + name_); }
    void invoke() override {
        log_.push_back(name_);
        if (onInvoke) {
            onInvoke();
        }
    }
    std::function<void()> onInvoke;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

class InvocationTimerTest : public testing::Test {
  protected:
    std::shared_ptr<Probe> probe(const std::string& name) {
        return std::make_shared<Probe>(log, name);
    }

    std::vector<std::string> log;
    InvocationTimer timer;
};

using Log = std::vector<std::string>;

TEST_F(InvocationTimerTest, SchedulingRecordsTheDueTime) {
    auto a = probe("a");
    timer.schedule(a, 0.25, 10.0);
    // The entry is due at 10.0 plus 0.25.
    EXPECT_DOUBLE_EQ(a->due(), 10.25);
    EXPECT_EQ(timer.size(), 1u);
}

TEST_F(InvocationTimerTest, FiresEarliestFirstAndEqualDueTimesInScheduleOrder) {
    auto a = probe("a"), b = probe("b"), c = probe("c"), d = probe("d");
    timer.schedule(a, 2.0, 10.0);
    timer.schedule(b, 1.0, 10.0);
    timer.schedule(c, 2.0, 10.0);
    timer.schedule(d, 1.0, 10.0);
    timer.fireDue(20.0);
    // b and d are due at 11 and fire in schedule order, before a and c, which are due at 12.
    EXPECT_EQ(log, (Log{"b", "d", "a", "c"}));
    EXPECT_EQ(timer.size(), 0u);
}

TEST_F(InvocationTimerTest, EntryDueExactlyNowWaitsForALaterPass) {
    auto a = probe("a");
    timer.schedule(a, 1.0, 10.0);
    // An entry due at 11 does not fire at 11, since only entries strictly earlier than now fire.
    // At 11.001 it does.
    timer.fireDue(11.0);
    EXPECT_TRUE(log.empty());
    timer.fireDue(11.001);
    EXPECT_EQ(log, (Log{"a"}));
}

TEST_F(InvocationTimerTest, FiredEntryIsReleased) {
    // The timer holds the only reference, so firing releases the probe and "~a" follows "a".
    timer.schedule(probe("a"), 0.0, 1.0);
    timer.fireDue(2.0);
    EXPECT_EQ(log, (Log{"a", "~a"}));
}

TEST_F(InvocationTimerTest, SelfSchedulingFiresNoEarlierThanTheNextPass) {
    auto a = probe("a");
    // During the pass at 5, a schedules itself again, due at 5. The second pass at 5 does not fire
    // it, since 5 is not earlier than 5. The pass at 6 does.
    a->onInvoke = [&] { timer.schedule(a, 0.0, 5.0); };
    timer.schedule(a, 0.0, 1.0);
    timer.fireDue(5.0);
    EXPECT_EQ(log, (Log{"a"}));
    timer.fireDue(5.0);
    EXPECT_EQ(log, (Log{"a"}));
    timer.fireDue(6.0);
    EXPECT_EQ(log, (Log{"a", "a"}));
    a->onInvoke = nullptr;
}

TEST_F(InvocationTimerTest, EntryScheduledInThePastDuringAPassWaitsForTheNextPass) {
    // Even a negative delay cannot make a pass run an entry made during that pass.
    auto a = probe("a");
    // The delay of -1 makes the new entry due at 4, before the pass time of 5, yet it still waits
    // for the next pass.
    a->onInvoke = [&] { timer.schedule(a, -1.0, 5.0); };
    timer.schedule(a, 0.0, 1.0);
    timer.fireDue(5.0);
    EXPECT_EQ(log, (Log{"a"}));
    a->onInvoke = nullptr;
    timer.fireDue(5.0);
    EXPECT_EQ(log, (Log{"a", "a"}));
}

TEST_F(InvocationTimerTest, CancelRemovesOnlyTheGivenInvocationAmongEqualDueTimes) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    timer.schedule(a, 1.0, 10.0);
    timer.schedule(b, 1.0, 10.0);
    timer.schedule(c, 1.0, 10.0);
    // Only b's entry goes, although all three are due at 11.
    timer.cancel(b);
    timer.fireDue(12.0);
    EXPECT_EQ(log, (Log{"a", "c"}));
}

TEST_F(InvocationTimerTest, CancellingWhatIsNotScheduledIsHarmless) {
    auto a = probe("a"), b = probe("b");
    timer.schedule(a, 0.0, 0.0);  // due 0.0, as b's never-set due time
    // b is not scheduled, so this cancel must leave a's entry alone although both due times are
    // 0.0.
    timer.cancel(b);
    timer.schedule(b, 1.0, 0.0);
    timer.fireDue(5.0);
    timer.cancel(b);  // already fired
    EXPECT_EQ(timer.size(), 0u);
    EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(InvocationTimerTest, CancelFromInsideInvokeOfTheNextEntry) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    const std::weak_ptr<Probe> weakB = b;
    // a cancels b during the same pass. Since the timer held b's last reference, "~b" is logged
    // right after "a", and c still fires.
    a->onInvoke = [&] { timer.cancel(weakB.lock()); };
    timer.schedule(a, 1.0, 0.0);
    timer.schedule(b, 1.0, 0.0);
    timer.schedule(c, 2.0, 0.0);
    b.reset();  // the timer holds the only reference: cancelling destroys it
    timer.fireDue(5.0);
    EXPECT_EQ(log, (Log{"a", "~b", "c"}));
}

TEST_F(InvocationTimerTest, CancelOfItselfFromInsideInvoke) {
    auto a = probe("a"), b = probe("b");
    // a cancels itself while its own entry is running, and b still fires in the same pass.
    a->onInvoke = [&] { timer.cancel(a); };
    timer.schedule(a, 1.0, 0.0);
    timer.schedule(b, 1.0, 0.0);
    timer.fireDue(5.0);
    EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(InvocationTimerTest, SchedulingAgainKeepsEachEntryInItsPlace) {
    // a's first entry must stay due at 15 although a's due time moves to 11.
    auto a = probe("a"), b = probe("b");
    timer.schedule(a, 5.0, 10.0);
    timer.schedule(b, 3.0, 10.0);
    // The second schedule adds a new entry due at 11 while the first stays due at 15. So the pass
    // at 12 fires a, the pass at 14 fires b (due at 13), and the pass at 16 fires a again.
    timer.schedule(a, 1.0, 10.0);
    timer.fireDue(12.0);
    EXPECT_EQ(log, (Log{"a"}));
    timer.fireDue(14.0);
    EXPECT_EQ(log, (Log{"a", "b"}));
    timer.fireDue(16.0);
    EXPECT_EQ(log, (Log{"a", "b", "a"}));
}

TEST_F(InvocationTimerTest, PendingInvocationsRunOnceInOrder) {
    PendingInvocations pending;
    auto a = probe("a");
    pending.add(a);
    pending.add(probe("b"));
    // runAll calls each entry once in the order added and then empties the list, so a second
    // runAll does nothing. b's only owner was the list, so "~b" follows; the test still holds a.
    pending.runAll();
    EXPECT_TRUE(pending.empty());
    pending.runAll();
    EXPECT_EQ(log, (Log{"a", "b", "~b"}));
}

TEST(InvocationTimerDeathTest, SchedulingNothingIsABrokenInvariant) {
    InvocationTimer timer;
    // Scheduling a null invocation trips an assertion that ends the process with this message.
    EXPECT_DEATH(timer.schedule(nullptr, 0.0, 0.0), "Assertion failed: px != 0");
}

}  // namespace
}  // namespace vantrel::engine
