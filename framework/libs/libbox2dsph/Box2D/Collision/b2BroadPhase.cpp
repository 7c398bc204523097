#include "Box2D/Collision/b2BroadPhase.h"

namespace {
constexpr int32 k_initialBufferCapacity = 16;
}  // namespace

b2BroadPhase::b2BroadPhase() {
    m_moveBuffer.reserve(k_initialBufferCapacity);
    m_pairBuffer.reserve(k_initialBufferCapacity);
}

int32 b2BroadPhase::CreateProxy(const b2AABB& aabb, void* userData, const b2Filter& filter) {
    const int32 proxyId = m_tree.CreateProxy(aabb, userData, filter);
    ++m_proxyCount;
    BufferMove(proxyId);
    return proxyId;
}

void b2BroadPhase::DestroyProxy(int32 proxyId) {
    // A proxy moved more than once since the last update is buffered more than once; a stale
    // entry left behind would hand the destroyed proxy's owner to the pair callback.
    std::replace(m_moveBuffer.begin(), m_moveBuffer.end(), proxyId,
                 static_cast<int32>(e_nullProxy));
    --m_proxyCount;
    m_tree.DestroyProxy(proxyId);
}

void b2BroadPhase::MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement) {
    if (m_tree.MoveProxy(proxyId, aabb, displacement)) {
        BufferMove(proxyId);
    }
}

void b2BroadPhase::BufferMove(int32 proxyId) {
    m_moveBuffer.push_back(proxyId);
}
