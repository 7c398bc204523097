#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "common/replacement_allocator.h"

class b2Body;

// The particles consumed during a physics step, destroyed together after it (bodies cannot be
// destroyed while the world steps), each body once. A source that destroys or recycles one of its
// particles itself takes it out first, so that the removal pass never meets a body that is gone or
// has become a new particle.
//
// They are handed over in the order they were consumed, never by address: the order of
// destruction decides which broad-phase proxies the next particles reuse, and so the order of
// their contacts, and addresses differ from one allocator to another.
class RemovalSet {
  public:
    using Bodies = std::vector<b2Body*, ReplacementAllocator<b2Body*>>;

    void insert(b2Body* body) {
        if (members_.insert(body).second) {
            order_.push_back(body);
        }
    }
    void erase(b2Body* body) {
        if (members_.erase(body) != 0) {
            order_.erase(std::find(order_.begin(), order_.end(), body));
        }
    }
    bool contains(b2Body* body) const { return members_.contains(body); }
    bool empty() const { return order_.empty(); }
    std::size_t size() const { return order_.size(); }

    // Hands the bodies over, in the order they were consumed, and leaves the set empty.
    Bodies takeAll() {
        members_.clear();
        return std::exchange(order_, Bodies{});
    }

  private:
    std::set<b2Body*, std::less<b2Body*>, ReplacementAllocator<b2Body*>> members_;
    Bodies order_;
};
