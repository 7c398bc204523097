#include "Box2D/Dynamics/Joints/b2Joint.h"

#include "Box2D/Common/b2BlockAllocator.h"

void b2Joint::Destroy(b2Joint* joint, b2BlockAllocator*) {
    joint->~b2Joint();
    // Joints are freed in the block size of their kind, and no kind is built yet.
    b2Assert(false);
}
