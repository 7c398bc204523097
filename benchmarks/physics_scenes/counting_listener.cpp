/*
 * Counts every contact begin, and separately those touching the drain fixture.
 */
#include "physics_scenes/counting_listener.h"

#include "Box2D/Dynamics/Contacts/b2Contact.h"

void CountingListener::BeginContact(b2Contact* contact) {
    ++begins;
    // The drain may be either fixture of the pair, so both are checked.
    if (contact->GetFixtureA() == drain || contact->GetFixtureB() == drain) {
        ++drained;
    }
}
