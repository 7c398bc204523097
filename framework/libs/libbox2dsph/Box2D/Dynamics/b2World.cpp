#include "Box2D/Dynamics/b2World.h"

#include <algorithm>
#include <new>
#include <tuple>
#include <utility>

#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Collision/b2Distance.h"
#include "Box2D/Collision/b2TimeOfImpact.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Contacts/b2TOISolver.h"
#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/Joints/b2Joint.h"
#include "Box2D/Dynamics/b2Island.h"
#include "Box2D/Dynamics/b2TimeStep.h"

namespace {
// The contact solver always warm starts; joints read the same switch from the step.
constexpr bool k_warmStarting = true;

// Passes of the earliest-impact searches around one body in one step, the searches again after
// impacts a listener turned off included, so that the body's work stays within this many times
// its contacts.
constexpr int32 k_maxTOISearchPasses = 50;
// A contact that caused this many impacts in one step is left alone.
constexpr int32 k_maxContactTOIs = 10;
}  // namespace

b2World::b2World(const b2Vec2& gravity) : m_contactManager(&m_blockAllocator), m_gravity(gravity) {
    b2Assert(gravity.IsValid() && "the gravity must be finite");
}

b2World::~b2World() {
    // A listener, the filter or a query's callback would return into the freed world.
    CheckUnlocked();
}

void b2World::CheckUnlocked() const {
    b2Assert(!IsLocked() && "a world must not be changed during its step or a callback");
}

void b2World::DestroyQueuedBodiesAndUnlock() {
    m_flags |= e_destroyingQueued;
    for (b2Body* body : m_bodiesToDestroy) {
        EraseBody(body);
    }
    m_bodiesToDestroy.clear();
    m_flags &= ~(e_locked | e_destroyingQueued);
}

void b2World::SetContactListener(b2ContactListener* listener) {
    CheckUnlocked();
    m_contactManager.m_contactListener = listener;
}

void b2World::SetAutoClearForces(bool flag) {
    CheckUnlocked();
    if (flag) {
        m_flags |= e_clearForces;
    } else {
        m_flags &= ~e_clearForces;
    }
}

b2Body* b2World::CreateBody(const b2BodyDef* def) {
    CheckUnlocked();
    b2Body::CheckDefinition(def);

    b2Body* b = new (m_blockAllocator.Allocate(sizeof(b2Body))) b2Body(def, this);

    b->m_prev = nullptr;
    b->m_next = m_bodyList;
    if (m_bodyList != nullptr) {
        m_bodyList->m_prev = b;
    }
    m_bodyList = b;
    ++m_bodyCount;

    if (def->type == b2_sphBody) {
        // All seven words start at zero, the game's bookkeeping included.
        b->m_sphData = new (m_blockAllocator.Allocate(sizeof(b2SphData))) b2SphData;
        b->m_flags |= b2Body::e_sphRecordFlag;
    }
    return b;
}

void b2World::CheckDestroyable(const b2Body* body) const {
    // Another world's body would leave this world's count and that world's list wrong.
    b2Assert(body->m_world == this && "a body must belong to the world that destroys it");
    for (const b2JointEdge* je = body->m_jointList; je; je = je->next) {
        CheckNoGearCouples(je->joint, body);
    }
}

void b2World::CheckNoGearCouples(const b2Joint* joint, const b2Body* dying) const {
    // Every step reads the joints a gear couples.
    b2Assert(!joint->IsCoupledByAGearApartFrom(dying) &&
             "a gear joint must be destroyed before the joints it couples");
}

void b2World::DestroyBody(b2Body* body) {
    CheckUnlocked();
    CheckDestroyable(body);
    // Destroyed as a queued body is: the listener told of its contacts ending can neither change
    // the world nor queue the body again.
    Lock();
    m_bodiesToDestroy.push_back(body);
    DestroyQueuedBodiesAndUnlock();
}

void b2World::EraseBody(b2Body* b) {
    b2Assert(m_bodyCount > 0);

    b2JointEdge* je = b->m_jointList;
    while (je) {
        b2JointEdge* next = je->next;
        EraseJoint(je->joint);
        je = next;
    }
    b->m_jointList = nullptr;

    m_fluidSystem.RemoveParticle(b, m_contactManager.m_contactListener);
    b2ContactEdge* ce = b->m_contactList;
    while (ce) {
        b2ContactEdge* next = ce->next;
        m_contactManager.Destroy(ce->contact);
        ce = next;
    }
    b->m_contactList = nullptr;

    b2Fixture* f = b->m_fixtureList;
    while (f) {
        b2Fixture* next = f->m_next;
        f->DestroyProxy(&m_contactManager.m_broadPhase);
        f->Destroy(&m_blockAllocator);
        f->~b2Fixture();
        m_blockAllocator.Free(f, sizeof(b2Fixture));
        f = next;
    }
    b->m_fixtureList = nullptr;
    b->m_fixtureCount = 0;

    if (b->m_prev) {
        b->m_prev->m_next = b->m_next;
    }
    if (b->m_next) {
        b->m_next->m_prev = b->m_prev;
    }
    if (b == m_bodyList) {
        m_bodyList = b->m_next;
    }

    if (b->m_flags & b2Body::e_sphRecordFlag) {
        static_cast<b2SphData*>(b->m_sphData)->~b2SphData();
        m_blockAllocator.Free(b->m_sphData, sizeof(b2SphData));
    }

    --m_bodyCount;
    b->~b2Body();
    m_blockAllocator.Free(b, sizeof(b2Body));
}

void b2World::DestroyBodyAfterStep(b2Body* body) {
    if (!IsLocked()) {
        DestroyBody(body);
        return;
    }
    // The queue is walked once: the listener told of a destroyed body's contacts ending cannot
    // add to the queue being walked.
    b2Assert((m_flags & e_destroyingQueued) == 0 &&
             "a body must not be queued while the world destroys bodies");
    // What is checked holds when the body's turn comes: while the world is locked no joint is
    // made, and joints are destroyed only with the bodies queued before it.
    CheckDestroyable(body);
    b2Assert(std::find(m_bodiesToDestroy.begin(), m_bodiesToDestroy.end(), body) ==
                 m_bodiesToDestroy.end() &&
             "a body must be queued for destruction at most once");
    m_bodiesToDestroy.push_back(body);
}

b2Joint* b2World::CreateJoint(const b2JointDef* def) {
    CheckUnlocked();
    b2Joint::CheckBodies(def, this);

    b2Joint* j = b2Joint::Create(def, &m_blockAllocator);

    j->m_prev = nullptr;
    j->m_next = m_jointList;
    if (m_jointList) {
        m_jointList->m_prev = j;
    }
    m_jointList = j;
    ++m_jointCount;

    // Each body lists the joint at its head, through the joint's edge for that body.
    b2Body* bodyA = j->m_bodyA;
    b2Body* bodyB = j->m_bodyB;
    for (auto [edge, body, other] :
         {std::tuple{&j->m_edgeA, bodyA, bodyB}, std::tuple{&j->m_edgeB, bodyB, bodyA}}) {
        edge->joint = j;
        edge->other = other;
        edge->prev = nullptr;
        edge->next = body->m_jointList;
        if (body->m_jointList) {
            body->m_jointList->prev = edge;
        }
        body->m_jointList = edge;
    }

    if (!j->m_collideConnected) {
        FlagContactsForFiltering(bodyA, bodyB);
    }
    return j;
}

void b2World::DestroyJoint(b2Joint* joint) {
    CheckUnlocked();
    b2Assert(joint->m_bodyA->m_world == this &&
             "a joint must belong to the world that destroys it");
    CheckNoGearCouples(joint, nullptr);
    EraseJoint(joint);
}

void b2World::EraseJoint(b2Joint* j) {
    if (j->m_prev) {
        j->m_prev->m_next = j->m_next;
    }
    if (j->m_next) {
        j->m_next->m_prev = j->m_prev;
    }
    if (j == m_jointList) {
        m_jointList = j->m_next;
    }

    b2Body* bodyA = j->m_bodyA;
    b2Body* bodyB = j->m_bodyB;
    bodyA->Wake();
    bodyB->Wake();

    for (auto [edge, body] : {std::pair{&j->m_edgeA, bodyA}, std::pair{&j->m_edgeB, bodyB}}) {
        if (edge->prev) {
            edge->prev->next = edge->next;
        }
        if (edge->next) {
            edge->next->prev = edge->prev;
        }
        if (edge == body->m_jointList) {
            body->m_jointList = edge->next;
        }
    }

    const bool collideConnected = j->m_collideConnected;
    b2Joint::Destroy(j, &m_blockAllocator);

    b2Assert(m_jointCount > 0);
    --m_jointCount;

    // The bodies may collide with each other again.
    if (!collideConnected) {
        FlagContactsForFiltering(bodyA, bodyB);
    }
}

void b2World::FlagContactsForFiltering(b2Body* bodyA, b2Body* bodyB) {
    for (b2ContactEdge* edge = bodyB->m_contactList; edge; edge = edge->next) {
        if (edge->other == bodyA) {
            edge->contact->FlagForFiltering();
        }
    }
}

void b2World::QueryAABB(b2QueryCallback* callback, const b2AABB& aabb) {
    // The callback gets fixtures from the tree being walked: a body destroyed from it would
    // be handed over freed.
    const bool locking = !IsLocked();
    Lock();
    const b2BroadPhase& broadPhase = m_contactManager.m_broadPhase;
    broadPhase.Query(
        [&broadPhase, callback](int32 proxyId) {
            return callback->ReportFixture(
                static_cast<b2Fixture*>(broadPhase.GetUserData(proxyId)));
        },
        aabb);
    if (locking) {
        DestroyQueuedBodiesAndUnlock();
    }
}

void b2World::CheckParticleRecords() const {
    for (const b2Body* b = m_bodyList; b; b = b->m_next) {
        // Only a particle with a fixture gets a pressure.
        b2Assert((b->m_type != b2_sphBody || b->m_fixtureList == nullptr ||
                  b->GetSphData()->restDensity > 0.0f) &&
                 "a particle's rest density must be set");
    }
}

void b2World::Step(float32 dt, int32 velocityIterations, int32 positionIterations) {
    CheckUnlocked();
    // A step of 0 only updates the contacts. NaN fails every comparison.
    b2Assert(dt >= 0.0f && dt <= b2_maxTimeStep &&
             "the time step must lie between 0 and b2_maxTimeStep");
    b2Assert((dt == 0.0f || dt >= b2_minTimeStep) &&
             "a time step other than 0 must be at least b2_minTimeStep");
    if (dt > 0.0f) {
        CheckParticleRecords();
    }
    m_stepStatistics = b2StepStatistics();
    m_contactManager.m_pairCount = 0;

    // The pair search asks the filter.
    Lock();
    if (m_flags & e_newFixture) {
        m_contactManager.FindNewContacts();
        m_flags &= ~e_newFixture;
    }

    b2TimeStep step;
    step.dt = dt;
    step.inv_dt = dt > 0.0f ? 1.0f / dt : 0.0f;
    step.dtRatio = m_inv_dt0 * dt;
    step.velocityIterations = velocityIterations;
    step.positionIterations = positionIterations;
    step.warmStarting = k_warmStarting;

    m_contactManager.Collide();
    // Fluid particle pairs add their density terms here.
    m_fluidSystem.Collide(m_bodyList, m_contactManager.m_contactFilter,
                          m_contactManager.m_contactListener);

    if (step.dt > 0.0f) {
        Solve(step);
        // Continuous physics is always on.
        SolveTOI();
    }

    DestroyQueuedBodiesAndUnlock();

    if (step.dt > 0.0f) {
        m_inv_dt0 = step.inv_dt;
    }
    m_stepStatistics.pairCount = m_contactManager.m_pairCount;
    m_stepStatistics.fluidPairCount = m_fluidSystem.GetPairCount();
    m_stepStatistics.fluidSubStepCount = m_fluidSystem.GetSubStepCount();
}

void b2World::Solve(const b2TimeStep& step) {
    b2Island island(m_bodyCount, m_contactManager.m_contactCount, m_jointCount, &m_stackAllocator,
                    m_contactManager.m_contactListener, (m_flags & e_clearForces) != 0);

    // Each particle's pressure follows from the density gathered in the contact update.
    for (b2Body* b = m_bodyList; b; b = b->m_next) {
        b->m_flags &= ~b2Body::e_islandFlag;
        if (b->m_type != b2_sphBody) {
            continue;
        }
        // A particle without a fixture has no fluid to press on: it moves as a plain body.
        if (b->m_fixtureList == nullptr) {
            continue;
        }
        // The step began with every such record holding a rest density.
        b2SphData* sphData = static_cast<b2SphData*>(b->m_sphData);
        sphData->pressure =
            (b->m_fixtureList->GetDensity() - sphData->restDensity) * sphData->stiffness;
    }
    // The contact update has cleared the contacts' island flags.
    for (b2Joint* j = m_jointList; j; j = j->m_next) {
        j->m_islandFlag = false;
    }

    // Particles push each other before the islands integrate them.
    m_fluidSystem.Solve(step, m_gravity);

    const int32 stackSize = m_bodyCount;
    b2Body** stack = static_cast<b2Body**>(m_stackAllocator.Allocate(stackSize * sizeof(b2Body*)));

    for (b2Body* seed = m_bodyList; seed; seed = seed->m_next) {
        if ((seed->m_flags & b2Body::e_islandFlag) || !seed->IsAwake() || !seed->IsActive() ||
            seed->m_type == b2_staticBody) {
            continue;
        }

        island.Clear();
        BuildIsland(seed, &island, stack, stackSize);
        island.Solve(step, m_gravity);
        ++m_stepStatistics.islandCount;

        // Static bodies may join later islands.
        for (int32 i = 0; i < island.GetBodyCount(); ++i) {
            b2Body* b = island.GetBody(i);
            if (b->m_type == b2_staticBody) {
                b->m_flags &= ~b2Body::e_islandFlag;
            }
        }
    }

    m_stackAllocator.Free(stack);
    m_fluidSystem.FinishSolve();

    for (b2Body* b = m_bodyList; b; b = b->m_next) {
        if ((b->m_flags & b2Body::e_islandFlag) == 0 || b->m_type == b2_staticBody) {
            continue;
        }
        b->SynchronizeFixtures();
        // The next contact update gathers the density afresh.
        if (b->m_type == b2_sphBody && b->m_fixtureList != nullptr) {
            b->m_fixtureList->m_density = b->GetSphData()->restDensity;
        }
    }

    m_contactManager.FindNewContacts();
}

void b2World::BuildIsland(b2Body* seed, b2Island* island, b2Body** stack, int32 stackSize) {
    int32 stackCount = 0;
    stack[stackCount++] = seed;
    seed->m_flags |= b2Body::e_islandFlag;

    while (stackCount > 0) {
        b2Body* b = stack[--stackCount];
        b2Assert(b->IsActive() == true);
        island->Add(b);
        b->Wake();

        // Islands do not spread across static bodies, which keeps them small.
        if (b->m_type == b2_staticBody) {
            continue;
        }

        for (b2ContactEdge* ce = b->m_contactList; ce; ce = ce->next) {
            b2Contact* contact = ce->contact;
            if ((contact->m_flags & b2Contact::e_islandFlag) || !contact->IsEnabled() ||
                !contact->IsTouching()) {
                continue;
            }

            if (contact->IsSensor()) {
                continue;
            }

            island->Add(contact);
            contact->m_flags |= b2Contact::e_islandFlag;

            b2Body* other = ce->other;
            if (other->m_flags & b2Body::e_islandFlag) {
                continue;
            }
            b2Assert(stackCount < stackSize);
            stack[stackCount++] = other;
            other->m_flags |= b2Body::e_islandFlag;
        }

        for (b2JointEdge* je = b->m_jointList; je; je = je->next) {
            if (je->joint->m_islandFlag) {
                continue;
            }
            b2Body* other = je->other;
            if (!other->IsActive()) {
                continue;
            }

            island->Add(je->joint);
            je->joint->m_islandFlag = true;

            if (other->m_flags & b2Body::e_islandFlag) {
                continue;
            }
            b2Assert(stackCount < stackSize);
            stack[stackCount++] = other;
            other->m_flags |= b2Body::e_islandFlag;
        }
    }
}

void b2World::SolveTOI() {
    // Contacts turned off by a listener during the step are on again for this pass.
    if (m_flags & e_contactDisabled) {
        for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next) {
            c->m_flags |= b2Contact::e_enabledFlag;
        }
        m_flags &= ~e_contactDisabled;
    }

    // Bodies that did not move this step, and those that only follow their velocity, are done.
    bool kinematicMoved = false;
    for (b2Body* b = m_bodyList; b; b = b->m_next) {
        if ((b->m_flags & b2Body::e_islandFlag) == 0 || b->m_type == b2_kinematicBody ||
            b->m_type == b2_staticBody) {
            b->m_flags |= b2Body::e_toiFlag;
        } else {
            b->m_flags &= ~b2Body::e_toiFlag;
        }
        kinematicMoved =
            kinematicMoved ||
            (b->m_type == b2_kinematicBody &&
             (b->m_linearVelocity.LengthSquared() > 0.0f || b->m_angularVelocity != 0.0f));
    }

    // Bullets go last, so they can be tested against bodies already at their final place.
    for (const bool bullets : {false, true}) {
        for (b2Body* b = m_bodyList; b; b = b->m_next) {
            if ((b->m_flags & b2Body::e_toiFlag) || b->IsBullet() != bullets) {
                continue;
            }
            // Most bodies move far less than they would need to pass through the thinnest thing
            // in the world; searching their sweeps costs a fifth of a busy step and finds nothing
            // the contacts do not handle. A moving kinematic body closes in by itself, though.
            if (!bullets && !kinematicMoved && b->MovedLessThanHalf(m_minInradius)) {
                b->Advance(1.0f);
            } else {
                SolveTOI(b);
            }
            b->m_flags |= b2Body::e_toiFlag;
        }
    }
}

b2World::Impact b2World::FindEarliestImpact(b2Body* body, int32* passes) {
    const bool bullet = body->IsBullet();

    // Several passes, because a later contact can move the minimum once the sweep is cut shorter;
    // a pass that finds no earlier impact, or tests a single contact, is the last. Nothing comes
    // before an impact at the start of the sweep: once one is found, nothing more is tested.
    Impact impact;
    bool again = true;
    while (again && *passes < k_maxTOISearchPasses) {
        int32 count = 0;
        bool found = false;
        for (b2ContactEdge* ce = body->m_contactList; ce; ce = ce->next) {
            b2Contact* contact = ce->contact;
            if (contact == impact.contact) {
                continue;
            }

            b2Body* other = ce->other;
            if (bullet) {
                // Bullets meet bodies whose impacts are settled, and hit a moving body once.
                if ((other->m_flags & b2Body::e_toiFlag) == 0) {
                    continue;
                }
                if (other->m_type != b2_staticBody &&
                    (contact->m_flags & b2Contact::e_bulletHitFlag) != 0) {
                    continue;
                }
            } else if (other->IsMovedByForces()) {
                continue;
            }

            // Only this body's pass counts impacts on the contacts it searches (the other body
            // is static, kinematic, or already done), and it counts them after every search, so
            // the counts start in its first walk rather than in a walk over every contact.
            if (*passes == 0) {
                contact->m_toiCount = 0;
            }
            if (impact.t == 0.0f || !contact->IsEnabled() ||
                contact->m_toiCount > k_maxContactTOIs || contact->IsSensor()) {
                continue;
            }

            const b2Fixture* fixtureA = contact->GetFixtureA();
            const b2Fixture* fixtureB = contact->GetFixtureB();
            b2TOIInput input;
            input.proxyA.Set(fixtureA->GetShape());
            input.proxyB.Set(fixtureB->GetShape());
            input.sweepA = fixtureA->GetBody()->m_sweep;
            input.sweepB = fixtureB->GetBody()->m_sweep;
            input.tMax = impact.t;

            b2TOIOutput output;
            b2TimeOfImpact(&output, &input);
            ++m_stepStatistics.toiTestCount;
            if (output.state == b2TOIOutput::e_touching && output.t < impact.t) {
                impact = {contact, other, output.t};
                found = true;
            }
            ++count;
        }
        ++*passes;
        again = found && count > 1 && impact.t > 0.0f;
    }
    return impact;
}

void b2World::SolveTOI(b2Body* body) {
    int32 passes = 0;
    Impact impact;
    for (;;) {
        impact = FindEarliestImpact(body, &passes);
        if (impact.contact == nullptr) {
            body->Advance(1.0f);
            return;
        }
        const b2Sweep backup = body->m_sweep;
        body->Advance(impact.t);
        impact.contact->Update(m_contactManager.m_contactListener);
        if (impact.contact->IsEnabled()) {
            break;
        }
        // The listener turned the contact off: the body searches its whole sweep again, with
        // the passes it has left. Going on here would count the body twice, update its contacts
        // (and call PreSolve) again and push it out of them a second time.
        body->m_sweep = backup;
    }
    b2Contact* toiContact = impact.contact;
    ++m_stepStatistics.toiEventCount;
    ++toiContact->m_toiCount;

    // Gather the touching contacts with bodies that stay put, so the body is pushed out of
    // them and never into the world's static geometry.
    b2Contact* contacts[b2_maxTOIContacts];
    int32 count = 0;
    for (b2ContactEdge* ce = body->m_contactList; ce && count < b2_maxTOIContacts; ce = ce->next) {
        b2Contact* contact = ce->contact;
        if (ce->other->IsMovedByForces() || !contact->IsEnabled() || contact->IsSensor()) {
            continue;
        }
        if (contact != toiContact) {
            contact->Update(m_contactManager.m_contactListener);
        }
        if (!contact->IsEnabled() || !contact->IsTouching()) {
            continue;
        }
        contacts[count++] = contact;
    }

    b2TOISolver solver(&m_stackAllocator);
    solver.Initialize(contacts, count, body);
    for (int32 i = 0; i < b2_maxTOISolverIterations; ++i) {
        if (solver.Solve(b2_toiBaumgarte)) {
            break;
        }
    }

    if (impact.other->m_type != b2_staticBody) {
        toiContact->m_flags |= b2Contact::e_bulletHitFlag;
    }
}
