/*
 * Holds the machinery shared by every joint kind. Create builds a joint of the definition's kind
 * in a block of the world's allocator, and Destroy runs the virtual destructor and frees a block
 * of the same size. Checks on definitions and settings run before and during construction. The
 * solver helpers must follow a per-step order: CacheBodyProperties first, because OffsetA/B,
 * ApplyImpulseA/B and MoveA/B read the cached centres and inverse masses. After MoveA/B,
 * SynchronizeTransforms rebuilds the transforms from the moved sweeps.
 */
#include "Box2D/Dynamics/Joints/b2Joint.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Box2D/Common/b2BlockAllocator.h"
#include "Box2D/Dynamics/Joints/b2DistanceJoint.h"
#include "Box2D/Dynamics/Joints/b2FrictionJoint.h"
#include "Box2D/Dynamics/Joints/b2GearJoint.h"
#include "Box2D/Dynamics/Joints/b2LineJoint.h"
#include "Box2D/Dynamics/Joints/b2MouseJoint.h"
#include "Box2D/Dynamics/Joints/b2PrismaticJoint.h"
#include "Box2D/Dynamics/Joints/b2PulleyJoint.h"
#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"
#include "Box2D/Dynamics/Joints/b2WeldJoint.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"

namespace {

template <typename Joint>
constexpr int32 BlockSize() {
    // The check is made at compile time for each kind, so no joint can outgrow the allocator's
    // largest block.
    static_assert(sizeof(Joint) <= b2_maxBlockSize, "a joint must fit a block");
    return static_cast<int32>(sizeof(Joint));
}

// The block size of each kind; creation and destruction must agree on it.
int32 JointSize(b2JointType type) {
    // Create and Destroy both take their size from here, so the size freed matches the size
    // allocated.
    switch (type) {
        case e_revoluteJoint:
            return BlockSize<b2RevoluteJoint>();
        case e_prismaticJoint:
            return BlockSize<b2PrismaticJoint>();
        case e_distanceJoint:
            return BlockSize<b2DistanceJoint>();
        case e_pulleyJoint:
            return BlockSize<b2PulleyJoint>();
        case e_mouseJoint:
            return BlockSize<b2MouseJoint>();
        case e_gearJoint:
            return BlockSize<b2GearJoint>();
        case e_lineJoint:
            return BlockSize<b2LineJoint>();
        case e_weldJoint:
            return BlockSize<b2WeldJoint>();
        case e_frictionJoint:
            return BlockSize<b2FrictionJoint>();
        default:
            // An e_unknownJoint, the default of b2JointDef, ends here with size 0.
            b2Assert(false && "a joint's type must be one of b2JointType's kinds");
            return 0;
    }
}

}  // namespace

b2Joint* b2Joint::Create(const b2JointDef* def, b2BlockAllocator* allocator) {
    const int32 size = JointSize(def->type);
    void* memory = allocator->Allocate(size);
    switch (def->type) {
        case e_revoluteJoint:
            // The static_cast relies on def->type matching the definition's real struct; each
            // kind's definition constructor sets its own type.
            return new (memory) b2RevoluteJoint(static_cast<const b2RevoluteJointDef*>(def));
        case e_prismaticJoint:
            return new (memory) b2PrismaticJoint(static_cast<const b2PrismaticJointDef*>(def));
        case e_distanceJoint:
            return new (memory) b2DistanceJoint(static_cast<const b2DistanceJointDef*>(def));
        case e_pulleyJoint:
            return new (memory) b2PulleyJoint(static_cast<const b2PulleyJointDef*>(def));
        case e_mouseJoint:
            return new (memory) b2MouseJoint(static_cast<const b2MouseJointDef*>(def));
        case e_gearJoint:
            return new (memory) b2GearJoint(static_cast<const b2GearJointDef*>(def));
        case e_lineJoint:
            return new (memory) b2LineJoint(static_cast<const b2LineJointDef*>(def));
        case e_weldJoint:
            return new (memory) b2WeldJoint(static_cast<const b2WeldJointDef*>(def));
        case e_frictionJoint:
            return new (memory) b2FrictionJoint(static_cast<const b2FrictionJointDef*>(def));
        default:
            // JointSize has stopped on an unknown kind.
            return nullptr;
    }
}

void b2Joint::Destroy(b2Joint* joint, b2BlockAllocator* allocator) {
    // The type is read before the destructor runs, because the object's members may not be read
    // afterwards.
    const b2JointType type = joint->m_type;
    // The joint was built with placement new, so it is destroyed by an explicit virtual destructor
    // call, not by delete, and its block is returned to the allocator.
    joint->~b2Joint();
    allocator->Free(joint, JointSize(type));
}

b2Joint::b2Joint(const b2JointDef* def)
    : m_type(def->type),
      m_bodyA(def->bodyA),
      m_bodyB(def->bodyB),
      m_collideConnected(def->collideConnected),
      m_userData(def->userData) {}

void b2Joint::CheckBodies(const b2JointDef* def, const b2World* world) {
    // A joint of a body with itself would make the solvers divide by zero.
    b2Assert(def->bodyA != nullptr && def->bodyB != nullptr && def->bodyA != def->bodyB &&
             "a joint must join two bodies, not a body with itself");
    // The joint is listed by the world that makes it and by both bodies: bodies of another world
    // would list a joint that their own world neither counts nor steps.
    b2Assert(def->bodyA->m_world == world && def->bodyB->m_world == world &&
             "a joint's bodies must belong to the world that makes it");
}

bool b2Joint::IsCoupledByAGearApartFrom(const b2Body* body) const {
    // A gear joint joins the bodies B of the joints it couples.
    for (const b2JointEdge* edge = m_bodyB->m_jointList; edge; edge = edge->next) {
        const b2Joint* joint = edge->joint;
        // Gears that also join body are skipped; the condition holds only for other gears.
        if (joint->m_type == e_gearJoint && joint->m_bodyA != body && joint->m_bodyB != body &&
            static_cast<const b2GearJoint*>(joint)->Couples(this)) {
            return true;
        }
    }
    return false;
}

void b2Joint::CheckAnchors(std::initializer_list<b2Vec2> anchors) {
    // An empty list passes, as std::all_of is true on an empty range.
    b2Assert(std::all_of(anchors.begin(), anchors.end(), b2IsInWorld) &&
             "a joint's anchors must be finite and inside the world");
}

void b2Joint::CheckSettings(std::initializer_list<float32> settings) {
    // Each value must be finite; an empty list passes.
    b2Assert(
        std::all_of(settings.begin(), settings.end(), [](float32 x) { return b2IsValid(x); }) &&
        "a joint's settings must be finite");
}

void b2Joint::CheckReferenceAngle(float32 angle) {
    b2Assert(std::fabs(angle) <= b2_maxReferenceAngle &&
             "a joint's reference angle must be at most b2_maxReferenceAngle in size");
}

void b2Joint::CheckUnlocked() const {
    // Body A's world serves for the joint, since CheckBodies requires both bodies to share it.
    m_bodyA->m_world->CheckUnlocked();
}

void b2Joint::CacheBodyProperties() {
    // The values are copied once per step at init, so a change of mass during the step is seen
    // only at the next init.
    m_localCenterA = m_bodyA->m_sweep.localCenter;
    m_localCenterB = m_bodyB->m_sweep.localCenter;
    m_invMassA = m_bodyA->m_invMass;
    m_invIA = m_bodyA->m_invI;
    m_invMassB = m_bodyB->m_invMass;
    m_invIB = m_bodyB->m_invI;
}

b2Vec2 b2Joint::OffsetA(const b2Vec2& localAnchor) const {
    // Only the rotation is applied, not the translation. For example, local centre (1, 0) and
    // anchor (2, 0) on a body turned 90 degrees give (0, 1).
    return b2Mul(m_bodyA->m_xf.R, localAnchor - m_localCenterA);
}

b2Vec2 b2Joint::OffsetB(const b2Vec2& localAnchor) const {
    return b2Mul(m_bodyB->m_xf.R, localAnchor - m_localCenterB);
}

void b2Joint::ApplyImpulseA(const b2Vec2& impulse, float32 angularImpulse) {
    // An impulse is scaled by inverse mass and inverse inertia, so a body whose inverses are 0 is
    // left unchanged.
    m_bodyA->m_linearVelocity += m_invMassA * impulse;
    m_bodyA->m_angularVelocity += m_invIA * angularImpulse;
}

void b2Joint::ApplyImpulseB(const b2Vec2& impulse, float32 angularImpulse) {
    m_bodyB->m_linearVelocity += m_invMassB * impulse;
    m_bodyB->m_angularVelocity += m_invIB * angularImpulse;
}

void b2Joint::ScaleAngularVelocityB(float32 factor) {
    m_bodyB->m_angularVelocity *= factor;
}

void b2Joint::MoveA(const b2Vec2& impulse, float32 angularImpulse) {
    // Only the sweep moves; SynchronizeTransforms must follow before the transforms are read.
    m_bodyA->m_sweep.c += m_invMassA * impulse;
    m_bodyA->m_sweep.a += m_invIA * angularImpulse;
}

void b2Joint::MoveB(const b2Vec2& impulse, float32 angularImpulse) {
    m_bodyB->m_sweep.c += m_invMassB * impulse;
    m_bodyB->m_sweep.a += m_invIB * angularImpulse;
}

void b2Joint::SynchronizeTransforms() {
    m_bodyA->SynchronizeTransform();
    m_bodyB->SynchronizeTransform();
}
