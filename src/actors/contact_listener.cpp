#include "actors/contact_listener.h"

#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "actors/fixture_user_data.h"
#include "logging/assertion.h"
#include "scenes/level_scene.h"

namespace {

const FixtureUserData* recordOf(const b2Fixture* fixture) {
    return static_cast<const FixtureUserData*>(fixture->GetUserData());
}

const ParticleUserData* asParticle(const FixtureUserData* record) {
    if (record == nullptr || record->tag != UDParticleTag) {
        return nullptr;
    }
    return static_cast<const ParticleUserData*>(record);
}

// The sensor side of a contact and its partner: the first fixture when it is a sensor, else the
// second (which need not be one).
struct SensorPair {
    b2Fixture* sensor;
    b2Fixture* partner;
};

SensorPair sensorPairOf(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    return a->IsSensor() ? SensorPair{a, b} : SensorPair{b, a};
}

}  // namespace

void ContactListener::BeginContact(b2Contact* contact) {
    const SensorPair pair = sensorPairOf(contact);
    const FixtureUserData* record = recordOf(pair.sensor);
    if (!pair.sensor->IsSensor() || record == nullptr || record->tag > UDDrainTag) {
        return;
    }
    const FixtureUserData* partner = recordOf(pair.partner);
    const ParticleUserData* particle = asParticle(partner);
    switch (record->tag) {
        case UDDrainTag:
            if (partner == nullptr) {
                return;
            }
            if (particle != nullptr) {
                // A particle in two drains at a corner is lost once.
                if (scene_.isPendingRemoval(pair.partner->GetBody())) {
                    return;
                }
                if (particle->state == scene_.getWatchedState()) {
                    scene_.countDrainedParticle(particle->colour);
                }
                scene_.removeParticle(pair.partner->GetBody());
                return;
            }
            // Only particles and the objects of generators leave through the drains.
            VANTREL_ASSERT(false);
        default:
            return;
    }
}
