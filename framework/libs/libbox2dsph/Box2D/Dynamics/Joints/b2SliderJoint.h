#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"
#include "Box2D/Dynamics/Joints/b2JointCoordinate.h"
#include "Box2D/Dynamics/Joints/b2SliderAxes.h"

// What the prismatic and line joints share: body B's anchor moves along an axis fixed in body A,
// optionally within translation limits and driven along it by a motor of bounded force. The
// kinds differ only in whether the relative angle is held as well.
class b2SliderJoint : public b2Joint {
  public:
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;

  protected:
    template <typename Def>
    b2SliderJoint(const Def* def, const b2Vec2& localAxisA)
        : b2Joint(def),
          m_localAnchor1(def->localAnchorA),
          m_localAnchor2(def->localAnchorB),
          m_localXAxis1(localAxisA),
          m_localYAxis1(b2Cross(1.0f, localAxisA)),
          m_lowerTranslation(def->lowerTranslation),
          m_upperTranslation(def->upperTranslation),
          m_maxMotorForce(def->maxMotorForce),
          m_motorSpeed(def->motorSpeed),
          m_enableLimit(def->enableLimit),
          m_enableMotor(def->enableMotor) {
        CheckAnchors({def->localAnchorA, def->localAnchorB});
        CheckSettings({localAxisA.x, localAxisA.y, def->lowerTranslation, def->upperTranslation,
                       def->maxMotorForce, def->motorSpeed});
        CheckAxis(localAxisA);
    }

    // Refuses an axis that is not a unit vector, to within rounding.
    static void CheckAxis(const b2Vec2& axis);

    // pB - pA, and the axes with their lever arms for the current poses.
    b2Vec2 UpdateAxes();
    // The entries of the effective mass for the perpendicular (p) and axial (a) rows:
    // K(p,p), K(p,a) and K(a,a).
    b2Vec3 LinearMass() const;

    // At the start of a step: the motor mass from K(a,a), the limit state (dropping the limit
    // impulse where it must not warm-start) and the motor impulse of a motor turned off.
    void InitAxialRow(const b2Vec2& d, float32 axialMass, float32* limitImpulse);
    // The motor's impulse change this velocity iteration.
    float32 SolveMotor(const b2TimeStep& step);
    // An accumulated limit impulse clamped so that a one-sided limit only pushes.
    float32 ClampLimitImpulse(float32 limitImpulse) const;
    // The limit's position correction for the current pB - pA.
    b2LimitCorrection CorrectLimit(const b2Vec2& d) const;

    b2Vec2 ReactionForce(float32 inv_dt, float32 perpendicularImpulse, float32 limitImpulse) const;

    b2Vec2 m_localAnchor1;
    b2Vec2 m_localAnchor2;
    b2Vec2 m_localXAxis1;
    b2Vec2 m_localYAxis1;

    b2SliderAxes m_axes;
    float32 m_motorMass = 0.0f;
    float32 m_motorImpulse = 0.0f;

    float32 m_lowerTranslation;
    float32 m_upperTranslation;
    float32 m_maxMotorForce;
    float32 m_motorSpeed;

    bool m_enableLimit;
    bool m_enableMotor;
    b2LimitState m_limitState = e_inactiveLimit;
};
