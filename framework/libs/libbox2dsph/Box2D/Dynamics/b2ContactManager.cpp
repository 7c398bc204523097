#include "Box2D/Dynamics/b2ContactManager.h"

#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Fluid/b2FluidSystem.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2WorldCallbacks.h"

namespace {
b2ContactFilter b2_defaultFilter;
b2ContactListener b2_defaultListener;
}  // namespace

void b2ContactManager::Unlink(b2ContactEdge* edge, b2Body* body) {
    if (edge->prev) {
        edge->prev->next = edge->next;
    }
    if (edge->next) {
        edge->next->prev = edge->prev;
    }
    if (edge == body->GetContactList()) {
        body->m_contactList = edge->next;
    }
}

void b2ContactManager::LinkAtHead(b2ContactEdge* edge, b2Body* body) {
    edge->prev = nullptr;
    edge->next = body->m_contactList;
    if (body->m_contactList != nullptr) {
        body->m_contactList->prev = edge;
    }
    body->m_contactList = edge;
}

b2ContactManager::b2ContactManager(b2BlockAllocator* allocator)
    : m_contactFilter(&b2_defaultFilter),
      m_contactListener(&b2_defaultListener),
      m_allocator(allocator) {}

void b2ContactManager::Destroy(b2Contact* c) {
    b2Body* bodyA = c->GetFixtureA()->GetBody();
    b2Body* bodyB = c->GetFixtureB()->GetBody();

    if (m_contactListener && c->IsTouching()) {
        m_contactListener->EndContact(c);
    }

    if (c->m_prev) {
        c->m_prev->m_next = c->m_next;
    }
    if (c->m_next) {
        c->m_next->m_prev = c->m_prev;
    }
    if (c == m_contactList) {
        m_contactList = c->m_next;
    }

    Unlink(&c->m_nodeA, bodyA);
    Unlink(&c->m_nodeB, bodyB);
    m_contactPairs.Remove(c->m_proxyPair);

    b2Contact::Destroy(c, m_allocator);
    --m_contactCount;
}

void b2ContactManager::Collide() {
    b2Contact* c = m_contactList;
    while (c) {
        // The contacts lie scattered over the heap. While this one is updated, what the walk
        // reads next comes in: the next contact's fixtures, and the contact after it.
        if (const b2Contact* next = c->GetNext()) {
            __builtin_prefetch(next->GetNext());
            __builtin_prefetch(next->GetFixtureA());
            __builtin_prefetch(next->GetFixtureB());
        }
        b2Fixture* fixtureA = c->GetFixtureA();
        b2Fixture* fixtureB = c->GetFixtureB();
        b2Body* bodyA = fixtureA->GetBody();
        b2Body* bodyB = fixtureB->GetBody();

        if (c->m_flags & b2Contact::e_filterFlag) {
            // A body that became a particle meets particles in the fluid system from now on.
            if (!bodyB->ShouldCollide(bodyA) ||
                (b2IsFluidFixture(fixtureA) && b2IsFluidFixture(fixtureB)) ||
                (m_contactFilter && !m_contactFilter->ShouldCollide(fixtureA, fixtureB))) {
                b2Contact* doomed = c;
                c = doomed->GetNext();
                Destroy(doomed);
                continue;
            }
            c->m_flags &= ~b2Contact::e_filterFlag;
        }

        if (!m_broadPhase.TestOverlap(fixtureA->GetProxyId(), fixtureB->GetProxyId())) {
            b2Contact* doomed = c;
            c = doomed->GetNext();
            Destroy(doomed);
            continue;
        }

        // The island search of this step starts afresh.
        c->m_flags &= ~b2Contact::e_islandFlag;
        c->Update(m_contactListener);
        c = c->GetNext();
    }
}

void b2ContactManager::FindNewContacts() {
    // Pairs that have a contact are left out: the broad phase hands over only pairs without one.
    m_broadPhase.UpdatePairs(this, m_contactPairs);
}

void b2ContactManager::AddPair(void* proxyUserDataA, void* proxyUserDataB) {
    ++m_pairCount;

    b2Fixture* fixtureA = static_cast<b2Fixture*>(proxyUserDataA);
    b2Fixture* fixtureB = static_cast<b2Fixture*>(proxyUserDataB);
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();

    if (bodyA == bodyB) {
        return;
    }

    if (!bodyB->ShouldCollide(bodyA)) {
        return;
    }
    if (m_contactFilter && !m_contactFilter->ShouldCollide(fixtureA, fixtureB)) {
        return;
    }

    b2Contact* c = b2Contact::Create(fixtureA, fixtureB, m_allocator);
    if (c == nullptr) {
        return;
    }
    // Kept in the contact: a proxy may be gone by the time the contact is destroyed.
    const int32 proxyIdA = fixtureA->GetProxyId();
    const int32 proxyIdB = fixtureB->GetProxyId();
    c->m_proxyPair = {b2Min(proxyIdA, proxyIdB), b2Max(proxyIdA, proxyIdB)};
    m_contactPairs.Add(c->m_proxyPair);

    // Creation may have swapped the fixtures.
    bodyA = c->GetFixtureA()->GetBody();
    bodyB = c->GetFixtureB()->GetBody();

    c->m_prev = nullptr;
    c->m_next = m_contactList;
    if (m_contactList != nullptr) {
        m_contactList->m_prev = c;
    }
    m_contactList = c;

    c->m_nodeA.contact = c;
    c->m_nodeA.other = bodyB;
    LinkAtHead(&c->m_nodeA, bodyA);

    c->m_nodeB.contact = c;
    c->m_nodeB.other = bodyA;
    LinkAtHead(&c->m_nodeB, bodyB);

    ++m_contactCount;
}
