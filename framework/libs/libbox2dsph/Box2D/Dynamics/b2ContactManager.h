#pragma once

#include "Box2D/Collision/b2BroadPhase.h"
#include "Box2D/Common/b2Settings.h"

class b2BlockAllocator;
class b2Body;
class b2Contact;
struct b2ContactEdge;
class b2ContactFilter;
class b2ContactListener;
class b2Fixture;

// Owns the broad phase and the world's contacts: makes a contact when two proxies begin to
// overlap, updates every contact once per step, and destroys contacts whose boxes parted or
// whose fixtures no longer pass the filters.
class b2ContactManager {
  public:
    explicit b2ContactManager(b2BlockAllocator* allocator);
    b2ContactManager(const b2ContactManager&) = delete;
    b2ContactManager& operator=(const b2ContactManager&) = delete;

    // Broad-phase callback for a new overlapping pair (the fixtures of the two proxies).
    void AddPair(void* proxyUserDataA, void* proxyUserDataB);

    // Pairs up the proxies that were created or moved since the last search.
    void FindNewContacts();

    // Tells the listener that a touching contact ends, then unlinks and frees it.
    void Destroy(b2Contact* contact);

    // Updates every contact, whether its bodies are awake or not.
    void Collide();

    b2BroadPhase m_broadPhase;
    b2Contact* m_contactList = nullptr;
    int32 m_contactCount = 0;
    b2ContactFilter* m_contactFilter;
    b2ContactListener* m_contactListener;
    b2BlockAllocator* m_allocator;
    // New pairs the broad phase has handed over since the world's step began.
    int32 m_pairCount = 0;

  private:
    static void LinkAtHead(b2ContactEdge* edge, b2Body* body);
    static void Unlink(b2ContactEdge* edge, b2Body* body);

    // The proxy pair of every contact: the broad phase leaves them out of its new pairs.
    b2PairSet m_contactPairs;
};
