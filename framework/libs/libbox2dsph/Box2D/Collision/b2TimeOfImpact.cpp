#include "Box2D/Collision/b2TimeOfImpact.h"

namespace {

constexpr int32 k_maxIterations = 20;
constexpr int32 k_maxRootIterations = 50;

// The separation of the two shapes along one axis as a function of time. The axis comes from the
// closest features that the distance routine found at the start time:
//  e_points: one vertex on each shape; the axis joins them and is fixed in the world.
//  e_faceA: an edge of A (two vertices of A); the axis is that edge's normal, turning with A.
//  e_faceB: an edge of B; the same, turning with B.
// FindMinSeparation picks the deepest vertex pair along the axis at a time; Evaluate follows one
// pair through time, which the root finder needs to stay on a continuous function.
class b2SeparationFunction {
  public:
    enum Type { e_points, e_faceA, e_faceB };

    // Takes the axis from the cached closest features at t1, oriented so that the separation
    // there is not negative.
    void Initialize(const b2SimplexCache* cache, const b2DistanceProxy* proxyA,
                    const b2Sweep& sweepA, const b2DistanceProxy* proxyB, const b2Sweep& sweepB,
                    float32 t1) {
        m_proxyA = proxyA;
        m_proxyB = proxyB;
        const int32 count = cache->count;
        b2Assert(0 < count && count < 3);

        m_sweepA = sweepA;
        m_sweepB = sweepB;

        b2Transform xfA, xfB;
        m_sweepA.GetTransform(&xfA, t1);
        m_sweepB.GetTransform(&xfB, t1);

        if (count == 1) {
            m_type = e_points;
            const b2Vec2 pointA = b2Mul(xfA, m_proxyA->GetVertex(cache->indexA[0]));
            const b2Vec2 pointB = b2Mul(xfB, m_proxyB->GetVertex(cache->indexB[0]));
            m_axis = pointB - pointA;
            m_axis.Normalize();
        } else if (cache->indexA[0] == cache->indexA[1]) {
            // Two vertices of B and one of A.
            m_type = e_faceB;
            InitializeFace(m_proxyB, xfB, cache->indexB[0], cache->indexB[1],
                           b2Mul(xfA, m_proxyA->GetVertex(cache->indexA[0])));
        } else {
            // Two vertices of A and one or two of B.
            m_type = e_faceA;
            InitializeFace(m_proxyA, xfA, cache->indexA[0], cache->indexA[1],
                           b2Mul(xfB, m_proxyB->GetVertex(cache->indexB[0])));
        }
    }

    // The deepest vertex pair along the axis at time t and its separation.
    float32 FindMinSeparation(int32* indexA, int32* indexB, float32 t) const {
        b2Transform xfA, xfB;
        m_sweepA.GetTransform(&xfA, t);
        m_sweepB.GetTransform(&xfB, t);

        switch (m_type) {
            case e_points:
                *indexA = m_proxyA->GetSupport(b2MulT(xfA.R, m_axis));
                *indexB = m_proxyB->GetSupport(b2MulT(xfB.R, -m_axis));
                break;

            case e_faceA:
                *indexA = -1;
                *indexB = m_proxyB->GetSupport(b2MulT(xfB.R, -b2Mul(xfA.R, m_axis)));
                break;

            case e_faceB:
                *indexA = m_proxyA->GetSupport(b2MulT(xfA.R, -b2Mul(xfB.R, m_axis)));
                *indexB = -1;
                break;

            default:
                b2Assert(false);
                *indexA = -1;
                *indexB = -1;
                return 0.0f;
        }
        return Separation(*indexA, *indexB, xfA, xfB);
    }

    // The separation of one vertex pair along the axis at time t.
    float32 Evaluate(int32 indexA, int32 indexB, float32 t) const {
        b2Transform xfA, xfB;
        m_sweepA.GetTransform(&xfA, t);
        m_sweepB.GetTransform(&xfB, t);
        return Separation(indexA, indexB, xfA, xfB);
    }

  private:
    // The face through vertices index1 and index2 of the proxy at xfFace becomes the axis,
    // facing the other shape's vertex at point.
    void InitializeFace(const b2DistanceProxy* proxy, const b2Transform& xfFace, int32 index1,
                        int32 index2, const b2Vec2& point) {
        const b2Vec2 localPoint1 = proxy->GetVertex(index1);
        const b2Vec2 localPoint2 = proxy->GetVertex(index2);

        m_axis = b2Cross(localPoint2 - localPoint1, 1.0f);
        m_axis.Normalize();
        m_localPoint = 0.5f * (localPoint1 + localPoint2);

        if (FaceSeparation(xfFace, point) < 0.0f) {
            m_axis = -m_axis;
        }
    }

    // A face side's index is unused.
    float32 Separation(int32 indexA, int32 indexB, const b2Transform& xfA,
                       const b2Transform& xfB) const {
        switch (m_type) {
            case e_points: {
                const b2Vec2 pointA = b2Mul(xfA, m_proxyA->GetVertex(indexA));
                const b2Vec2 pointB = b2Mul(xfB, m_proxyB->GetVertex(indexB));
                return b2Dot(pointB - pointA, m_axis);
            }

            case e_faceA:
                return FaceSeparation(xfA, b2Mul(xfB, m_proxyB->GetVertex(indexB)));

            case e_faceB:
                return FaceSeparation(xfB, b2Mul(xfA, m_proxyA->GetVertex(indexA)));
        }

        b2Assert(false);
        return 0.0f;
    }

    // The separation of a world point from the face, whose shape is at xfFace.
    float32 FaceSeparation(const b2Transform& xfFace, const b2Vec2& point) const {
        const b2Vec2 normal = b2Mul(xfFace.R, m_axis);
        const b2Vec2 pointOnFace = b2Mul(xfFace, m_localPoint);
        return b2Dot(point - pointOnFace, normal);
    }

    const b2DistanceProxy* m_proxyA = nullptr;
    const b2DistanceProxy* m_proxyB = nullptr;
    b2Sweep m_sweepA, m_sweepB;
    Type m_type = e_points;
    b2Vec2 m_localPoint;  // the face's midpoint, in its shape's frame
    b2Vec2 m_axis;        // world axis (e_points) or the face normal in its shape's frame
};

}  // namespace

void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
    output->state = b2TOIOutput::e_unknown;
    output->t = input->tMax;

    const b2DistanceProxy* proxyA = &input->proxyA;
    const b2DistanceProxy* proxyB = &input->proxyB;

    b2Sweep sweepA = input->sweepA;
    b2Sweep sweepB = input->sweepB;

    // Large rotations would make the root finder's sweeps wind around several times.
    sweepA.Normalize();
    sweepB.Normalize();

    const float32 tMax = input->tMax;

    // Aim a little inside the skins so that the contact solver still finds a touching pair.
    const float32 totalRadius = proxyA->m_radius + proxyB->m_radius;
    const float32 target = b2Max(b2_linearSlop, totalRadius - 3.0f * b2_linearSlop);
    const float32 tolerance = 0.25f * b2_linearSlop;
    b2Assert(target > tolerance);

    float32 t1 = 0.0f;
    int32 iter = 0;

    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceInput distanceInput;
    distanceInput.proxyA = input->proxyA;
    distanceInput.proxyB = input->proxyB;
    distanceInput.useRadii = false;

    // Each outer iteration advances t1 to where the closest features' axis reaches the target,
    // or ends the search.
    for (;;) {
        b2Transform xfA, xfB;
        sweepA.GetTransform(&xfA, t1);
        sweepB.GetTransform(&xfB, t1);

        distanceInput.transformA = xfA;
        distanceInput.transformB = xfB;
        b2DistanceOutput distanceOutput;
        b2Distance(&distanceOutput, &cache, &distanceInput);

        // The cores overlap: nothing safe to report but the start.
        if (distanceOutput.distance <= 0.0f) {
            output->state = b2TOIOutput::e_overlapped;
            output->t = 0.0f;
            break;
        }

        if (distanceOutput.distance < target + tolerance) {
            output->state = b2TOIOutput::e_touching;
            output->t = t1;
            break;
        }

        b2SeparationFunction fcn;
        fcn.Initialize(&cache, proxyA, sweepA, proxyB, sweepB, t1);

        // Push the end of the interval back while some vertex pair is deeper than the target at
        // t2. Each pass resolves one deepest pair, so at most as many passes as vertices.
        bool done = false;
        float32 t2 = tMax;
        int32 pushBackIter = 0;
        for (;;) {
            int32 indexA, indexB;
            float32 s2 = fcn.FindMinSeparation(&indexA, &indexB, t2);

            // Apart along this axis for the whole interval.
            if (s2 > target + tolerance) {
                output->state = b2TOIOutput::e_separated;
                output->t = tMax;
                done = true;
                break;
            }

            // At the target by t2: advance the sweep and take a new axis.
            if (s2 > target - tolerance) {
                t1 = t2;
                break;
            }

            float32 s1 = fcn.Evaluate(indexA, indexB, t1);

            // Already too deep at t1: the axis or the motion is beyond this method.
            if (s1 < target - tolerance) {
                output->state = b2TOIOutput::e_failed;
                output->t = t1;
                done = true;
                break;
            }

            // At the target at t1.
            if (s1 <= target + tolerance) {
                output->state = b2TOIOutput::e_touching;
                output->t = t1;
                done = true;
                break;
            }

            // s1 is above and s2 below the target: find the crossing, alternating bisection
            // (sure progress) with the secant rule (fast near the root) on the bracket.
            int32 rootIterCount = 0;
            float32 a1 = t1, a2 = t2;
            for (;;) {
                float32 t;
                if (rootIterCount & 1) {
                    t = a1 + (target - s1) * (a2 - a1) / (s2 - s1);
                } else {
                    t = 0.5f * (a1 + a2);
                }

                const float32 s = fcn.Evaluate(indexA, indexB, t);

                if (b2Abs(s - target) < tolerance) {
                    t2 = t;
                    break;
                }

                if (s > target) {
                    a1 = t;
                    s1 = s;
                } else {
                    a2 = t;
                    s2 = s;
                }

                ++rootIterCount;
                if (rootIterCount == k_maxRootIterations) {
                    break;
                }
            }

            ++pushBackIter;
            if (pushBackIter == b2_maxPolygonVertices) {
                break;
            }
        }

        ++iter;

        if (done) {
            break;
        }

        if (iter == k_maxIterations) {
            // Root finder got stuck; report the last safe time.
            output->state = b2TOIOutput::e_failed;
            output->t = t1;
            break;
        }
    }
}
