#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "actors/particle_kind.h"
#include "logging/assertion.h"

// What an apparatus does with particles, as two policies of three arguments each: the input
// policy decides whether a particle touching an input sensor is taken in and as what, the output
// policy how the particles inside come out again. Both argument lists run solid, liquid, gas,
// while ParticleState counts liquid 0, gas 1, solid 2.

// A particle inside an apparatus: no body, just what it is and when it came in.
struct QueuedParticle {
    ParticleState state;
    ParticleColor colour;
    // The level clock when it entered, seconds.
    float time;

    bool operator==(const QueuedParticle&) const = default;
};

using ParticleQueue = std::deque<QueuedParticle>;

// In a port or select colour: any colour passes.
inline constexpr auto anyColour = static_cast<ParticleColor>(8);

// The position of a state in a policy's argument list: solid 0, liquid 1, gas 2.
constexpr std::size_t policyArgument(ParticleState state) {
    switch (state) {
        case state_solid:
            return 0;
        case state_liquid:
            return 1;
        case state_gas:
            return 2;
    }
    VANTREL_ASSERT(false);
    return 0;
}

// Calls visit.operator()<Policy>(argument) with the argument of the list that applies to
// `state`.
template <class Solid, class Liquid, class Gas, class Visit>
decltype(auto) visitByState(ParticleState state, Visit&& visit) {
    switch (policyArgument(state)) {
        case 0:
            return visit.template operator()<Solid>(std::size_t{0});
        case 1:
            return visit.template operator()<Liquid>(std::size_t{1});
        default:
            return visit.template operator()<Gas>(std::size_t{2});
    }
}

// Input policies. take answers the record to queue, or nothing when the particle flows on;
// attracts whether an attractor should pull such a particle. `port` is the port colour of the
// particle's state, read by AcceptColor only.

// Takes the particle as it is.
struct InputPolicyBase {
    static std::optional<QueuedParticle> take(QueuedParticle particle, ParticleColor /*port*/) {
        return particle;
    }
    static bool attracts(ParticleColor /*colour*/, ParticleColor /*port*/) { return true; }
};

// Takes the particle only when its colour is the port's, or the port takes any colour.
struct AcceptColor {
    static std::optional<QueuedParticle> take(QueuedParticle particle, ParticleColor port) {
        return attracts(particle.colour, port) ? std::optional(particle) : std::nullopt;
    }
    static bool attracts(ParticleColor colour, ParticleColor port) {
        return port == anyColour || port == colour;
    }
};

// Never takes the particle.
struct DiscardInput {
    static std::optional<QueuedParticle> take(QueuedParticle /*particle*/, ParticleColor /*port*/) {
        return std::nullopt;
    }
    static bool attracts(ParticleColor /*colour*/, ParticleColor /*port*/) { return false; }
};

// Takes the particle and turns it into state N.
template <ParticleState N>
struct ChangeState : InputPolicyBase {
    static std::optional<QueuedParticle> take(QueuedParticle particle, ParticleColor /*port*/) {
        particle.state = N;
        return particle;
    }
};

// Takes the particle and recolours it to N.
template <std::uint8_t N>
struct ChangeColor : InputPolicyBase {
    static std::optional<QueuedParticle> take(QueuedParticle particle, ParticleColor /*port*/) {
        particle.colour = static_cast<ParticleColor>(N);
        return particle;
    }
};

template <class Solid, class Liquid, class Gas>
class InputPolicy {
  public:
    // Appends the record of a particle of `state` and `colour` entering at `clock` when the
    // state's policy takes it; false leaves the particle to flow on.
    bool take(ParticleState state, ParticleColor colour, float clock) {
        const std::optional<QueuedParticle> record =
            visitByState<Solid, Liquid, Gas>(state, [&]<class Policy>(std::size_t argument) {
                return Policy::take({state, colour, clock}, portColours[argument]);
            });
        if (record) {
            inputQueue.push_back(*record);
        }
        return record.has_value();
    }

    bool attracts(ParticleState state, ParticleColor colour) const {
        return visitByState<Solid, Liquid, Gas>(state, [&]<class Policy>(std::size_t argument) {
            return Policy::attracts(colour, portColours[argument]);
        });
    }

    // AcceptColor's colours, solid, liquid, gas.
    std::array<ParticleColor, 3> portColours{};
    // Oldest first.
    ParticleQueue inputQueue;
};

// Output rules: move the front record of `input` to `output`, changed, split, merged or
// dropped. `select` is the select colour of the record's state, read by OutputPolicySelect only.

// Hands the record on as it is.
struct OutputPolicyBase {
    static void handOn(ParticleQueue& input, ParticleQueue& output, ParticleColor /*select*/) {
        VANTREL_ASSERT(!input.empty());
        output.push_back(input.front());
        input.pop_front();
    }
};

// Hands the record on only when its colour is the select colour (or any colour is); a record of
// another colour is destroyed.
struct OutputPolicySelect {
    static void handOn(ParticleQueue& input, ParticleQueue& output, ParticleColor select) {
        VANTREL_ASSERT(!input.empty());
        if (select == anyColour || select == input.front().colour) {
            output.push_back(input.front());
        }
        input.pop_front();
    }
};

// Hands on one record per primary colour bit of the record's colour, red, green, blue in turn.
struct OutputPolicySplit {
    static void handOn(ParticleQueue& input, ParticleQueue& output, ParticleColor /*select*/) {
        VANTREL_ASSERT(!input.empty());
        const QueuedParticle record = input.front();
        input.pop_front();
        for (const std::uint8_t bit : {1, 2, 4}) {
            if ((record.colour & bit) != 0) {
                output.push_back({record.state, static_cast<ParticleColor>(bit), record.time});
            }
        }
    }
};

// Hands the record on merged with the records of its state that entered within 1.5 s after it
// and share no colour bit with what it has become: red and blue make purple.
struct OutputPolicyMix {
    static constexpr float window = 1.5f;

    static void handOn(ParticleQueue& input, ParticleQueue& output, ParticleColor /*select*/) {
        VANTREL_ASSERT(!input.empty());
        QueuedParticle mix = input.front();
        input.pop_front();
        for (auto record = input.begin(); record != input.end() && mix.colour != color_white;) {
            if (record->time - mix.time > window) {
                break;
            }
            if (record->state == mix.state && (record->colour & mix.colour) == 0) {
                mix.colour = static_cast<ParticleColor>(mix.colour | record->colour);
                record = input.erase(record);
            } else {
                ++record;
            }
        }
        output.push_back(mix);
    }
};

template <class Solid, class Liquid, class Gas>
class OutputPolicy {
  public:
    static constexpr float defaultDelay = 2.0f;
    static constexpr float defaultPush = 1.2f;

    // Hands the front record of `input` on by its state's rule once it has waited `delay`
    // (never on a NaN clock): at most one record per call.
    void step(ParticleQueue& input, float clock) {
        if (input.empty() || !(clock - input.front().time >= delay)) {
            return;
        }
        visitByState<Solid, Liquid, Gas>(
            input.front().state, [&]<class Policy>(std::size_t argument) {
                Policy::handOn(input, outputQueue, selectColours[argument]);
            });
    }

    // OutputPolicySelect's colours, solid, liquid, gas.
    std::array<ParticleColor, 3> selectColours{};
    // Waiting to be emitted, oldest first.
    ParticleQueue outputQueue;
    // Seconds a record waits in the input queue.
    float delay = defaultDelay;
    // Strength of the push an emitted particle gets.
    float push = defaultPush;
};
