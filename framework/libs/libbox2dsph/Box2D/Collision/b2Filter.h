#pragma once

#include "Box2D/Common/b2Settings.h"

// Which fixtures may collide: two fixtures of the same non-zero group collide exactly when the
// group is positive; otherwise each one's mask must hold a bit of the other's category.
struct b2Filter {
    uint32 categoryBits = 0x0001;
    uint32 maskBits = 0xFFFFFFFF;
    int16 groupIndex = 0;
};

// The rule above. The broad phase keeps each proxy's filter and applies it while it searches, so
// pairs that can never collide are not even reported.
inline bool b2ShouldCollide(const b2Filter& filterA, const b2Filter& filterB) {
    if (filterA.groupIndex == filterB.groupIndex && filterA.groupIndex != 0) {
        return filterA.groupIndex > 0;
    }
    return (filterA.maskBits & filterB.categoryBits) != 0 &&
           (filterA.categoryBits & filterB.maskBits) != 0;
}
