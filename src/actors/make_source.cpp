/*
 * Picks the source class from the particle state. Every class gets the same emission interval and
 * the shared world, removal set and art, and the colour is set after construction.
 */
#include "actors/make_source.h"

#include "actors/gas_source.h"
#include "actors/liquid_source.h"
#include "actors/solid_source.h"
#include "logging/assertion.h"

std::unique_ptr<Source> makeSource(ParticleState state, ParticleColor colour, b2World& world,
                                   RemovalSet& removals, const ParticleArt& art) {
    // The switch below handles only the three particle states.
    VANTREL_ASSERT(isParticleState(state));
    std::unique_ptr<Source> source;
    switch (state) {
        case state_liquid:
            source = std::make_unique<LiquidSource>(kEmissionInterval, world, removals, art);
            break;
        case state_gas:
            source = std::make_unique<GasSource>(kEmissionInterval, world, removals, art);
            break;
        case state_solid:
            source = std::make_unique<SolidSource>(kEmissionInterval, world, removals, art);
            break;
    }
    source->setColor(colour);
    return source;
}
