#include "level/contact_listener.h"

#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "actors/fixture_user_data.h"
#include "elements/alembic.h"
#include "elements/blower.h"
#include "elements/generator.h"
#include "elements/object_button.h"
#include "elements/object_file.h"
#include "elements/object_target.h"
#include "level/level_scene.h"
#include "logging/assertion.h"

namespace {

// Null for plain matter, and for an attractor sensor of an object that is no apparatus: its
// user data is only the loader's mark, not a record.
const FixtureUserData* recordOf(const b2Fixture* fixture) {
    void* data = fixture->GetUserData();
    return data == attractorSensorMark ? nullptr : static_cast<const FixtureUserData*>(data);
}

const ParticleUserData* asParticle(const FixtureUserData* record) {
    if (record == nullptr || record->tag != UDParticleTag) {
        return nullptr;
    }
    return static_cast<const ParticleUserData*>(record);
}

// The record of a fixture whose tag names its kind.
template <class Record>
Record& recordAs(b2Fixture* fixture) {
    return *static_cast<Record*>(static_cast<FixtureUserData*>(fixture->GetUserData()));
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

// A button touched by something that presses it: anything but a particle, and particles too
// when the button says so.
void pressButton(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const FixtureUserData* recordA = recordOf(a);
    const bool aIsButton = recordA != nullptr && recordA->tag == UDButtonTag;
    const FixtureUserData* buttonRecord = aIsButton ? recordA : recordOf(b);
    if (buttonRecord == nullptr || buttonRecord->tag != UDButtonTag) {
        return;
    }
    const FixtureUserData* otherUd = recordOf(aIsButton ? b : a);
    VANTREL_ASSERT(otherUd == NULL || otherUd->tag != UDButtonTag);
    ObjectButton* button = static_cast<const ButtonUserData*>(buttonRecord)->button;
    if (asParticle(otherUd) == nullptr || button->isParticleOperated()) {
        button->press();
    }
}

}  // namespace

void ContactListener::BeginContact(b2Contact* contact) {
    pressButton(contact);
    const SensorPair pair = sensorPairOf(contact);
    const FixtureUserData* record = recordOf(pair.sensor);
    if (!pair.sensor->IsSensor() || record == nullptr || record->tag > UDDrainTag) {
        return;
    }
    const FixtureUserData* partner = recordOf(pair.partner);
    const ParticleUserData* particle = asParticle(partner);
    b2Body* partnerBody = pair.partner->GetBody();
    switch (record->tag) {
        case UDInputTag:
            if (particle != nullptr) {
                static_cast<const AlembicInputData*>(record)->alembic->input(particle->state,
                                                                             partnerBody);
            }
            return;
        case UDAttractorTag:
            if (particle != nullptr) {
                auto& attractor = recordAs<AlembicAttractorData>(pair.sensor);
                if (attractor.alembic->attracts(particle->state, particle->colour)) {
                    attractor.attracted.push_front(partnerBody);
                }
            }
            return;
        case UDTargetTag:
            // A particle touching two of a target's sensors at once is counted once.
            if (particle == nullptr || scene_.isPendingRemoval(pair.partner->GetBody())) {
                return;
            }
            static_cast<const TargetUserData*>(record)->target->receiveParticle(
                particle->state, particle->colour, scene_.getClock());
            scene_.removeParticle(pair.partner->GetBody());
            return;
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
            if (partner->tag == UDGeneratorTag) {
                static_cast<const GeneratorUserData*>(partner)->generator->objectLost();
                return;
            }
            // Only particles and the objects of generators leave through the drains.
            VANTREL_ASSERT(false);
        default:
            return;
    }
}

void ContactListener::EndContact(b2Contact* contact) {
    const SensorPair pair = sensorPairOf(contact);
    const FixtureUserData* record = recordOf(pair.sensor);
    if (record == nullptr) {
        return;
    }
    b2Body* partnerBody = pair.partner->GetBody();
    switch (record->tag) {
        case UDInputTag: {
            Alembic* alembic = static_cast<const AlembicInputData*>(record)->alembic;
            if (alembic->getKind() == GameObjectKind::blower) {
                static_cast<Blower*>(alembic)->removeBody(partnerBody);
            }
            return;
        }
        case UDAttractorTag:
            Alembic::release(recordAs<AlembicAttractorData>(pair.sensor), partnerBody);
            return;
        default:
            return;
    }
}
