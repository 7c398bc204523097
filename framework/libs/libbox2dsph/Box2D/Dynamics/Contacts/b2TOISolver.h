#pragma once

#include "Box2D/Common/b2Settings.h"
#include "Box2D/Dynamics/Contacts/b2PositionConstraint.h"

class b2Body;
class b2Contact;
class b2StackAllocator;

// Position correction around one body moved back to its time of impact: only that body moves.
class b2TOISolver {
  public:
    explicit b2TOISolver(b2StackAllocator* allocator) : m_allocator(allocator) {}
    ~b2TOISolver();
    b2TOISolver(const b2TOISolver&) = delete;
    b2TOISolver& operator=(const b2TOISolver&) = delete;

    // The contacts must touch.
    void Initialize(b2Contact** contacts, int32 count, b2Body* toiBody);
    // One correction pass; true when no point is deeper than -1.5 linear slop.
    bool Solve(float32 baumgarte);

  private:
    void Clear();

    b2StackAllocator* m_allocator;
    b2PositionConstraint* m_constraints = nullptr;
    int32 m_count = 0;
    b2Body* m_toiBody = nullptr;
};
