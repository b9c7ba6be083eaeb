// Rays, sphere casts and overlaps against the colliders of the world.

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world_impl.h"

namespace skarveld {

namespace {
constexpr float kLongestQuery = 1e5f;  // m; an infinite distance is read as this

/// Whether a query with this mask and trigger rule reports the collider.
bool Accepts(const ColliderBinding* binding, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (binding == nullptr) return false;
    if (binding->collider->IsTrigger() && triggers == QueryTriggerInteraction::Ignore) return false;
    // Layers are taken modulo 32 and read as a bit of the mask: 0b101 lets layers 0 and 2 through
    // and stops layer 1. The shift binds tighter than the &, so the bit is moved down before it is
    // tested.
    return (layerMask >> (binding->collider->GameObject().Layer() & 31) & 1u) != 0;
}

/// The compound child that a query result names, for bodies; -1 elsewhere.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info != nullptr ? info->m_triangleIndex : -1; }

ColliderBinding* ResolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    // A body's shape is a compound, so the index names a child there. For a lone mesh collider the
    // same field holds a triangle number, which must not pick a solid and is replaced by -1.
    bool compound = PhysicsWorld::Impl::KindOf(object) == OwnerKind::Body;
    return PhysicsWorld::Impl::Resolve(object, compound ? ChildIndex(info) : -1);
}

/// Every accepted hit along a ray.
struct RayHits final : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    bool closestOnly;
    // The ray fraction, 0 at the start and 1 at the end, is kept beside each hit; the callers
    // order the hits by it and turn it into metres.
    std::vector<std::pair<float, RaycastHit>> hits;

    RayHits(const btVector3& a, const btVector3& b, std::uint32_t m, QueryTriggerInteraction t, bool closest)
        : from(a), to(b), mask(m), triggers(t), closestOnly(closest) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        ColliderBinding* binding = ResolveHit(result.m_collisionObject, result.m_localShapeInfo);
        // The returned fraction is how far the ray test goes on looking. Returning the old value
        // for a refused collider keeps it from hiding what lies behind it.
        if (!Accepts(binding, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorld
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, result.m_hitFraction));
        hit.normal = Normalized(FromBt(normal));
        hit.collider = binding->collider;
        hit.rigidbody = binding->collider->AttachedRigidbody();
        hits.push_back({result.m_hitFraction, hit});
        m_collisionObject = result.m_collisionObject;
        // With closestOnly the ray is cut at this hit, so farther objects can be skipped.
        // Otherwise the fraction stays at 1 and the test runs to the end of the ray.
        if (closestOnly) m_closestHitFraction = result.m_hitFraction;
        return closestOnly ? result.m_hitFraction : m_closestHitFraction;
    }
};

/// The closest accepted hit of a swept sphere.
struct SphereSweep final : btCollisionWorld::ClosestConvexResultCallback {
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const Rigidbody* passThrough;
    ColliderBinding* hitBinding = nullptr;

    SphereSweep(const btVector3& a, const btVector3& b, std::uint32_t m, QueryTriggerInteraction t,
                const Rigidbody* skip)
        : ClosestConvexResultCallback(a, b), mask(m), triggers(t), passThrough(skip) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
        ColliderBinding* binding = ResolveHit(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!Accepts(binding, mask, triggers)) return m_closestHitFraction;
        // Solids of this body are refused like a masked layer, so the sweep goes on and can still
        // hit something beyond them; null switches this off.
        if (passThrough != nullptr && binding->collider->AttachedRigidbody() == passThrough) {
            return m_closestHitFraction;
        }
        // The base class then records the fraction, point and normal of this same hit. A nearer
        // hit replaces them all together, so hitBinding belongs to the values that SphereCast
        // reads.
        hitBinding = binding;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }
};

/// The colliders that touch a query object.
struct Overlaps final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    std::vector<ColliderBinding*> found;

    Overlaps(const btCollisionObject* p, std::uint32_t m, QueryTriggerInteraction t) : probe(p), mask(m), triggers(t) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may pass the probe as either side, so the other object and its child index are
        // picked by comparing against the probe.
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        int index = probeIsA ? indexB : indexA;
        if (point.getDistance() > 0.0f) return 0;
        ColliderBinding* binding =
            PhysicsWorld::Impl::Resolve(other, PhysicsWorld::Impl::KindOf(other) == OwnerKind::Body ? index : -1);
        // One collider can yield many points, as a mesh does with several triangles, hence the
        // search before adding.
        if (Accepts(binding, mask, triggers) && std::find(found.begin(), found.end(), binding) == found.end()) {
            found.push_back(binding);
        }
        return 0;
    }
};

// Checks a query's ray and sets the unit direction and length if it can be used. The negated
// comparison refuses a NaN distance as well as zero and negative ones. An infinite distance
// becomes 100000 m, which keeps the end point finite.
bool Ray(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    unit = Normalized(direction);
    if (!IsFinite(origin) || SqrMagnitude(unit) == 0.0f || !(maxDistance > 0.0f)) return false;
    length = std::min(maxDistance, kLongestQuery);
    return true;
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.0f;
    if (!Ray(origin, direction, maxDistance, unit, length)) return std::nullopt;
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayHits hits(from, to, layerMask, triggers, true);
    impl_->world.rayTest(from, to, hits);
    if (hits.hits.empty()) return std::nullopt;
    // The list may still hold farther hits that were reported before the nearest: fractions 0.8
    // and then 0.3 leave both in it, and 0.3 is chosen.
    auto best = std::min_element(hits.hits.begin(), hits.hits.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
    RaycastHit hit = best->second;
    // The fraction counts along the shortened length: 0.25 of a 40 m ray is 10 m. maxDistance
    // would not do here, as it may be infinite.
    hit.distance = best->first * length;
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.0f;
    if (!Ray(origin, direction, maxDistance, unit, length)) return {};
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayHits hits(from, to, layerMask, triggers, false);
    impl_->world.rayTest(from, to, hits);
    std::stable_sort(hits.hits.begin(), hits.hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RaycastHit> result;
    for (auto& [fraction, hit] : hits.hits) {
        const auto* collider = hit.collider;
        // The hits are in order of distance, so the first one met for a collider is its nearest,
        // and later ones, such as a mesh's far side, are dropped.
        bool seen =
            std::any_of(result.begin(), result.end(), [&](const RaycastHit& h) { return h.collider == collider; });
        if (seen) continue;
        hit.distance = fraction * length;
        result.push_back(hit);
    }
    return result;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers, const Rigidbody* passThrough) {
    Vector3 unit;
    float length = 0.0f;
    if (!Ray(origin, direction, maxDistance, unit, length) || !(radius > 0.0f) || !std::isfinite(radius)) {
        return std::nullopt;
    }
    btSphereShape sphere(radius);
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    SphereSweep sweep(from, to, layerMask, triggers, passThrough);
    impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hasHit() || sweep.hitBinding == nullptr) return std::nullopt;
    RaycastHit hit;
    hit.point = FromBt(sweep.m_hitPointWorld);
    hit.normal = Normalized(FromBt(sweep.m_hitNormalWorld));
    // The distance is the travel of the sphere's centre, not the way to the hit point: radius 0.5
    // towards a wall 5 m ahead gives about 4.5.
    hit.distance = sweep.m_closestHitFraction * length;
    hit.collider = sweep.hitBinding->collider;
    hit.rigidbody = hit.collider->AttachedRigidbody();
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // Marks the probe as a query, so that owner lookups do not treat its unset user pointer as a
    // binding.
    probe.setUserIndex(static_cast<int>(OwnerKind::Query));
    Overlaps overlaps(&probe, layerMask, triggers);
    impl_->world.contactTest(&probe, overlaps);
    // Ids rise with registration, so the result has the same order whatever order the contact test
    // found the colliders in.
    std::sort(overlaps.found.begin(), overlaps.found.end(),
              [](const ColliderBinding* a, const ColliderBinding* b) { return a->id < b->id; });
    std::vector<Collider*> result;
    for (ColliderBinding* binding : overlaps.found) result.push_back(binding->collider);
    return result;
}

}  // namespace skarveld
