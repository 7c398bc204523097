/*
 * Tests the alembic input and output policies. Per particle state, these decide whether a particle
 * entering an apparatus is queued and as what record. They also decide how queued records leave:
 * after a delay, one per step, either unchanged, filtered by colour, split into single-colour
 * records or merged with another. Every one of the twenty policy pairs in use is driven through
 * one virtual interface and checked against the expected entry and hand-on results. Further tests
 * trace the delay, the any-colour port and select colour, and the exact mix and split rules on
 * small queues; colours are bit masks, so mixing ORs them and splitting gives one record per set
 * bit.
 */
#include "elements/alembic_policies.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Short names used by the tables and cases below.
constexpr ParticleState liquid = state_liquid;
constexpr ParticleState gas = state_gas;
constexpr ParticleState solid = state_solid;
constexpr std::array<ParticleState, 3> states = {liquid, gas, solid};

// A record of colour mask c.
constexpr QueuedParticle rec(ParticleState s, int c, float time) {
    // The colour is an int so that cases can write masks such as 6 or 7 directly.
    return {s, static_cast<ParticleColor>(c), time};
}

// One instantiation's policies behind one interface, so that a table can hold all twenty.
struct Policies {
    virtual ~Policies() = default;
    // The record queued for a particle of `colour` entering in `state`; none when refused.
    virtual std::optional<QueuedParticle> enter(ParticleState state, ParticleColor colour) = 0;
    virtual bool attracts(ParticleState state, ParticleColor colour) const = 0;
    // The output queue after one step over `input`, and what is left of `input`.
    virtual std::pair<ParticleQueue, ParticleQueue> handOn(ParticleQueue input) = 0;
};

// Port and select colours are 2 in every test.
constexpr auto filterColour = static_cast<ParticleColor>(2);

template <class In, class Out>
struct PoliciesOf final : Policies {
    // Every port and select colour starts as 2, the colour that expectedEntry and expectedHandOn
    // assume.
    PoliciesOf() {
        in.portColours.fill(filterColour);
        out.selectColours.fill(filterColour);
    }
    std::optional<QueuedParticle> enter(ParticleState state, ParticleColor colour) override {
        // Clearing first lets one instance serve every state and colour, so take adds at most one
        // record to look at.
        in.inputQueue.clear();
        // The entry time of 1.0 reappears in the expected record.
        if (!in.take(state, colour, 1.0f)) {
            return std::nullopt;
        }
        EXPECT_EQ(in.inputQueue.size(), 1u);
        return in.inputQueue.front();
    }
    bool attracts(ParticleState state, ParticleColor colour) const override {
        return in.attracts(state, colour);
    }
    // The input is taken by value, so the step works on a copy and its leftover can be returned.
    std::pair<ParticleQueue, ParticleQueue> handOn(ParticleQueue input) override {
        // 100 s is well past the 2 s a record waits (see the delay test), so the first record is
        // due.
        out.outputQueue.clear();
        out.step(input, 100.0f);
        return {out.outputQueue, input};
    }
    In in;
    Out out;
};

// What an input policy does with a particle of colour 1: refuses it, keeps it, or changes its
// state or colour.
struct Entry {
    enum Kind { refuse, keep, toState, toColour, byPort } kind;
    // Holds a state for toState and a colour for toColour; unused by the other kinds.
    int value = 0;
};
constexpr Entry refuse{Entry::refuse};
constexpr Entry keep{Entry::keep};
constexpr Entry byPort{Entry::byPort};
constexpr Entry toState(ParticleState s) {
    return {Entry::toState, static_cast<int>(s)};
}
constexpr Entry toColour(int c) {
    return {Entry::toColour, c};
}

// How records leave: base passes the first, select drops other colours, split breaks a record into
// its colour bits, and mix merges two records.
enum class Rule { base, select, split, mix };

struct Instantiation {
    std::string name;
    // Each row owns its policies, so rows are moved into the table, not copied.
    std::unique_ptr<Policies> policies;
    // By argument: solid, liquid, gas.
    std::array<Entry, 3> input;
    // The expected output rule for each argument, in the same order as input.
    std::array<Rule, 3> output;
};

template <class S, class L, class G, class OS, class OL, class OG>
std::unique_ptr<Policies> make() {
    return std::make_unique<PoliciesOf<InputPolicy<S, L, G>, OutputPolicy<OS, OL, OG>>>();
}

using Base = OutputPolicyBase;
using Select = OutputPolicySelect;
using Split = OutputPolicySplit;
using Mix = OutputPolicyMix;
using Take = InputPolicyBase;
using Discard = DiscardInput;
using Accept = AcceptColor;
using ToLiquid = ChangeState<liquid>;
using ToGas = ChangeState<gas>;
using ToSolid = ChangeState<solid>;

std::vector<Instantiation> instantiations() {
    using enum Rule;
    std::vector<Instantiation> table;
    auto add = [&](std::string name, std::unique_ptr<Policies> p, std::array<Entry, 3> in,
                   std::array<Rule, 3> out) {
        table.push_back({std::move(name), std::move(p), in, out});
    };
    // A timer takes each state only in its port colour.
    add("timer", make<Accept, Accept, Accept, Base, Base, Base>(), {byPort, byPort, byPort},
        {base, base, base});
    add("colour plug", make<Take, Take, Take, Select, Select, Select>(), {keep, keep, keep},
        {select, select, select});
    add("blower", make<Discard, Take, Take, Base, Base, Base>(), {refuse, keep, keep},
        {base, base, base});
    add("cube generator", make<Take, Take, Discard, Base, Base, Base>(), {keep, keep, refuse},
        {base, base, base});
    add("gas generator", make<Discard, Discard, Take, Base, Base, Base>(), {refuse, refuse, keep},
        {base, base, base});
    add("steam engine, pipes, fill button, bonus", make<Take, Take, Take, Base, Base, Base>(),
        {keep, keep, keep}, {base, base, base});
    add("coil", make<Discard, Discard, ToLiquid, Base, Base, Base>(),
        {refuse, refuse, toState(liquid)}, {base, base, base});
    add("splitter", make<Take, Take, Take, Split, Split, Split>(), {keep, keep, keep},
        {split, split, split});
    // Eolipile: only gas enters, and gas leaves split.
    add("eolipile", make<Discard, Discard, Take, Base, Base, Split>(), {refuse, refuse, keep},
        {base, base, split});
    // Flask: solid passes on unchanged, while liquid and gas merge.
    add("flask", make<Take, Take, Take, Base, Mix, Mix>(), {keep, keep, keep}, {base, mix, mix});
    add("crucible", make<ToLiquid, ToGas, Discard, Base, Base, Base>(),
        {toState(liquid), toState(gas), refuse}, {base, base, base});
    add("blender", make<ToLiquid, Take, Discard, Base, Mix, Base>(),
        {toState(liquid), keep, refuse}, {base, mix, base});
    add("steam condenser", make<Take, ToSolid, Discard, Base, Base, Base>(),
        {keep, toState(solid), refuse}, {base, base, base});
    add("filter", make<Discard, Take, Discard, Base, Base, Base>(), {refuse, keep, refuse},
        {base, base, base});
    // Chargers recolour every particle that enters to their one colour, whatever its state.
    add("charger 1", make<ChangeColor<1>, ChangeColor<1>, ChangeColor<1>, Base, Base, Base>(),
        {toColour(1), toColour(1), toColour(1)}, {base, base, base});
    add("charger 2", make<ChangeColor<2>, ChangeColor<2>, ChangeColor<2>, Base, Base, Base>(),
        {toColour(2), toColour(2), toColour(2)}, {base, base, base});
    add("charger 3", make<ChangeColor<3>, ChangeColor<3>, ChangeColor<3>, Base, Base, Base>(),
        {toColour(3), toColour(3), toColour(3)}, {base, base, base});
    add("charger 4", make<ChangeColor<4>, ChangeColor<4>, ChangeColor<4>, Base, Base, Base>(),
        {toColour(4), toColour(4), toColour(4)}, {base, base, base});
    add("charger 5", make<ChangeColor<5>, ChangeColor<5>, ChangeColor<5>, Base, Base, Base>(),
        {toColour(5), toColour(5), toColour(5)}, {base, base, base});
    add("charger 6", make<ChangeColor<6>, ChangeColor<6>, ChangeColor<6>, Base, Base, Base>(),
        {toColour(6), toColour(6), toColour(6)}, {base, base, base});
    return table;
}

// The expected record of a particle of `colour` entering in `state`, by the table's entry.
std::optional<QueuedParticle> expectedEntry(Entry entry, ParticleState state,
                                            ParticleColor colour) {
    // Starts from the unchanged record: same state and colour, entry time 1.0.
    QueuedParticle record = rec(state, colour, 1.0f);
    switch (entry.kind) {
        case Entry::refuse:
            return std::nullopt;
        case Entry::keep:
            return record;
        case Entry::toState:
            record.state = static_cast<ParticleState>(entry.value);
            return record;
        case Entry::toColour:
            record.colour = static_cast<ParticleColor>(entry.value);
            return record;
        case Entry::byPort:
            // With port colour 2, colour 2 is taken and colour 1 refused.
            return colour == filterColour ? std::optional(record) : std::nullopt;
    }
    // Reached only if the kind holds a value outside the enum.
    return std::nullopt;
}

// Over the input [6 at 0 s, 1 at 0.5 s] of one state, with select colour 2, each rule leaves a
// different trace: (output, what stays in the input).
std::pair<ParticleQueue, ParticleQueue> expectedHandOn(Rule rule, ParticleState s) {
    const QueuedParticle cyan = rec(s, 6, 0.0f);
    const QueuedParticle red = rec(s, 1, 0.5f);
    switch (rule) {
        case Rule::base:
            // Base hands on the first record whatever its colour, leaving red.
            return {{cyan}, {red}};
        case Rule::select:
            // Select with colour 2 drops cyan (6) in this step and outputs nothing; red waits for
            // the next step.
            return {{}, {red}};
        case Rule::split:
            // Split turns cyan 6 into bit 2, then bit 4, both keeping cyan's time.
            return {{rec(s, 2, 0.0f), rec(s, 4, 0.0f)}, {red}};
        case Rule::mix:
            // Mix merges cyan and red: they are 0.5 s apart and share no bit, so 6 | 1 = 7 at the
            // earlier time, and nothing is left.
            return {{rec(s, 7, 0.0f)}, {}};
    }
    return {};
}

TEST(AlembicPoliciesTest, EveryInstantiationTakesAndHandsOnByState) {
    const std::vector<Instantiation> table = instantiations();
    // Twenty rows: fourteen named types plus six chargers.
    ASSERT_EQ(table.size(), 20u);
    for (const Instantiation& row : table) {
        for (const ParticleState state : states) {
            // Maps the state to its column in the row's input and output arrays.
            const std::size_t argument = policyArgument(state);
            for (const auto colour : {ParticleColor{1}, ParticleColor{2}}) {
                SCOPED_TRACE(row.name + ", state " + std::to_string(static_cast<int>(state)) +
                             ", colour " + std::to_string(colour));
                const std::optional<QueuedParticle> expected =
                    expectedEntry(row.input[argument], state, colour);
                EXPECT_EQ(row.policies->enter(state, colour), expected);
                // A policy attracts exactly the particles it would take.
                EXPECT_EQ(row.policies->attracts(state, colour), expected.has_value());
            }
            SCOPED_TRACE(row.name + ", output of state " + std::to_string(static_cast<int>(state)));
            // Compares both the records handed on and what stays behind in the input.
            EXPECT_EQ(row.policies->handOn({rec(state, 6, 0.0f), rec(state, 1, 0.5f)}),
                      expectedHandOn(row.output[argument], state));
        }
    }
}

TEST(AlembicPoliciesTest, AnyColourPortTakesEveryColour) {
    InputPolicy<AcceptColor, AcceptColor, AcceptColor> in;
    // Port order is solid, liquid, gas, so liquid's port takes any colour and solid's takes 3.
    in.portColours = {ParticleColor{3}, anyColour, ParticleColor{3}};
    for (int colour = 1; colour <= 7; ++colour) {
        EXPECT_TRUE(in.take(liquid, static_cast<ParticleColor>(colour), 0.0f));
        // Solid is taken only in colour 3; gas is not tried.
        EXPECT_EQ(in.take(solid, static_cast<ParticleColor>(colour), 0.0f), colour == 3);
    }
}

TEST(AlembicPoliciesTest, ARecordWaitsTheDelayAndOneIsHandedOnPerStep) {
    // Two records, both entered at 10 s.
    ParticleQueue input = {rec(liquid, 1, 10.0f), rec(liquid, 1, 10.0f)};
    OutputPolicy<OutputPolicyBase, OutputPolicyBase, OutputPolicyBase> out;
    // At 11.99 s neither is due, since a record waits 2 s.
    out.step(input, 11.99f);
    EXPECT_TRUE(out.outputQueue.empty());
    out.step(input, 12.0f);
    // At 12.0 s both are due, yet only one is handed on and one stays.
    EXPECT_EQ(out.outputQueue.size(), 1u);
    EXPECT_EQ(input.size(), 1u);
    // A NaN time hands nothing on: the output stays at one record.
    out.step(input, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(out.outputQueue.size(), 1u);
}

TEST(AlembicPoliciesTest, MixMergesWithinOneAndAHalfSeconds) {
    OutputPolicy<OutputPolicyMix, OutputPolicyMix, OutputPolicyMix> out;
    // With no delay, only the mix rule decides what leaves at 20 s.
    out.delay = 0.0f;
    struct Case {
        ParticleQueue input;
        ParticleQueue output;
        std::size_t left;
    };
    const Case cases[] = {
        // Red and green 1.5 s apart make orange; 1.6 s apart they stay apart.
        {{rec(liquid, 1, 10.0f), rec(liquid, 2, 11.5f)}, {rec(liquid, 3, 10.0f)}, 0},
        {{rec(liquid, 1, 10.0f), rec(liquid, 2, 11.6f)}, {rec(liquid, 1, 10.0f)}, 1},
        // The same colour never merges; another state is skipped and stays.
        {{rec(gas, 1, 10.0f), rec(gas, 1, 10.1f)}, {rec(gas, 1, 10.0f)}, 1},
        {{rec(gas, 1, 10.0f), rec(liquid, 2, 10.1f), rec(gas, 4, 10.2f)}, {rec(gas, 5, 10.0f)}, 1},
        // A record sharing a bit is skipped, a later one merged.
        {{rec(liquid, 3, 10.0f), rec(liquid, 1, 10.1f), rec(liquid, 4, 10.2f)},
         {rec(liquid, 7, 10.0f)},
         1},
    };
    for (const Case& c : cases) {
        ParticleQueue input = c.input;
        out.outputQueue.clear();
        out.step(input, 20.0f);
        // The merged record keeps the first record's time, e.g. 1 | 2 = 3 at 10 s.
        EXPECT_EQ(out.outputQueue, c.output);
        EXPECT_EQ(input.size(), c.left);
    }
}

// Three steps take one input record each and split it in ascending bit order: 6 → 2, 4; 7 → 1, 2,
// 4; 4 → 4.
TEST(AlembicPoliciesTest, SplitGivesOneRecordPerColourBitInOrder) {
    OutputPolicy<OutputPolicySplit, OutputPolicySplit, OutputPolicySplit> out;
    ParticleQueue input = {rec(solid, 6, 0.0f), rec(solid, 7, 0.0f), rec(solid, 4, 0.0f)};
    for (int i = 0; i < 3; ++i) {
        out.step(input, 5.0f);
    }
    const ParticleQueue expected = {rec(solid, 2, 0.0f), rec(solid, 4, 0.0f), rec(solid, 1, 0.0f),
                                    rec(solid, 2, 0.0f), rec(solid, 4, 0.0f), rec(solid, 4, 0.0f)};
    EXPECT_EQ(out.outputQueue, expected);
}

TEST(AlembicPoliciesTest, SelectDropsOtherColoursAndAnyColourLetsAllOut) {
    OutputPolicy<OutputPolicySelect, OutputPolicySelect, OutputPolicySelect> out;
    // Solid and gas select colour 4, while liquid selects any colour.
    out.selectColours = {ParticleColor{4}, anyColour, ParticleColor{4}};
    ParticleQueue input = {rec(solid, 1, 0.0f), rec(solid, 4, 0.0f), rec(liquid, 1, 0.0f)};
    for (int i = 0; i < 3; ++i) {
        // Step one drops solid 1, step two passes solid 4, and step three passes liquid 1 under
        // the any-colour select.
        out.step(input, 5.0f);
    }
    const ParticleQueue expected = {rec(solid, 4, 0.0f), rec(liquid, 1, 0.0f)};
    EXPECT_EQ(out.outputQueue, expected);
    EXPECT_TRUE(input.empty());
}

}  // namespace
