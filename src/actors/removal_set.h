#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <utility>

#include "common/replacement_allocator.h"

class b2Body;

// The particles consumed during a physics step, destroyed together after it (bodies cannot be
// destroyed while the world steps). Ordered by address, each body once. A source that destroys
// or recycles one of its particles itself takes it out first, so that the removal pass never
// meets a body that is gone or has become a new particle.
class RemovalSet {
  public:
    using Bodies = std::set<b2Body*, std::less<b2Body*>, ReplacementAllocator<b2Body*>>;

    void insert(b2Body* body) { bodies_.insert(body); }
    void erase(b2Body* body) { bodies_.erase(body); }
    bool contains(b2Body* body) const { return bodies_.contains(body); }
    bool empty() const { return bodies_.empty(); }
    std::size_t size() const { return bodies_.size(); }

    // Hands the bodies over, in address order, and leaves the set empty.
    Bodies takeAll() { return std::exchange(bodies_, Bodies{}); }

  private:
    Bodies bodies_;
};
