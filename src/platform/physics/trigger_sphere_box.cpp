// Sphere against box where one side is a trigger: the waypoints against the traffic zone and the cars'
// sensor boxes. Hundreds of such pairs overlap in every step, most of them with the sphere deep inside
// the box, where the general convex solver needs its costly penetration search. A trigger only needs to
// know how far apart the two are, and for a sphere and a box that has a closed form.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <new>

#include "platform/physics/physics_world_impl.h"

namespace skarveld {

namespace {

/// The gap between a sphere and a box as the general solver sees the two, margins and all: the box is
/// its inner core grown by its margin in every direction, so its edges and corners are rounded by the
/// margin, and the sphere is its centre grown by its radius.
struct SphereBoxGap {
    btVector3 normal;      ///< World, from the box toward the sphere.
    btVector3 onBox;       ///< World point on the box's surface.
    btScalar distance{0};  ///< m, negative while they overlap.
};

SphereBoxGap Measure(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                     const btTransform& boxPose) {
    const btVector3 centre = boxPose.invXform(spherePose.getOrigin());
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    const btScalar margin = box.getMargin();
    const btScalar radius = sphere.getRadius();
    btVector3 nearest = centre;
    nearest.setMax(-core);
    nearest.setMin(core);
    const btVector3 out = centre - nearest;
    const btScalar length2 = out.length2();
    btVector3 normal;
    btVector3 onBox;
    btScalar distance;
    if (length2 > SIMD_EPSILON * SIMD_EPSILON) {
        // Outside the core: the nearest core point, pushed out by the margin toward the centre.
        const btScalar length = btSqrt(length2);
        normal = out / length;
        onBox = nearest + normal * margin;
        distance = length - margin - radius;
    } else {
        // The centre inside the core: the shortest way out is through the nearest face.
        int axis = 0;
        btScalar depth = core[0] - btFabs(centre[0]);
        for (int i = 1; i < 3; ++i) {
            const btScalar d = core[i] - btFabs(centre[i]);
            if (d < depth) {
                depth = d;
                axis = i;
            }
        }
        const btScalar side = centre[axis] < 0 ? btScalar(-1) : btScalar(1);
        normal.setZero();
        normal[axis] = side;
        onBox = centre;
        onBox[axis] = side * (core[axis] + margin);
        distance = -(depth + margin + radius);
    }
    return {boxPose.getBasis() * normal, boxPose(onBox), distance};
}

/// Reports the sphere-box gap into the pair's contact manifold, point for point as the general
/// solver would, so the manifold keeps, replaces and drops its points as it always did.
class TriggerSphereBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    TriggerSphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                              const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(info, a, b), manifold_(info.m_manifold) {}

    ~TriggerSphereBoxAlgorithm() override {
        if (ownManifold_ && manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        // The manifold comes with the first step that the pair meets, as the general solver makes it:
        // the solver works through manifolds in the order they were made.
        if (manifold_ == nullptr) {
            manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
            ownManifold_ = true;
        }
        result->setPersistentManifold(manifold_);
        const bool sphereFirst = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* sphereSide = sphereFirst ? a : b;
        const btCollisionObjectWrapper* boxSide = sphereFirst ? b : a;
        const auto& sphere = *static_cast<const btSphereShape*>(sphereSide->getCollisionShape());
        const auto& box = *static_cast<const btBoxShape*>(boxSide->getCollisionShape());
        const SphereBoxGap gap = Measure(sphere, sphereSide->getWorldTransform(), box, boxSide->getWorldTransform());
        if (gap.distance <= manifold_->getContactBreakingThreshold()) {
            // The manifold wants the normal toward the first object and the point on the second.
            if (sphereFirst) {
                result->addContactPoint(gap.normal, gap.onBox, gap.distance);
            } else {
                const btVector3 onSphere =
                    sphereSide->getWorldTransform().getOrigin() - gap.normal * sphere.getRadius();
                result->addContactPoint(-gap.normal, onSphere, gap.distance);
            }
        }
        if (ownManifold_) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // triggers are only ever tested where the step left them
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ != nullptr && ownManifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
};

// Algorithms live in the dispatcher's pool, whose slots fit the general solver's algorithm.
static_assert(sizeof(TriggerSphereBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

}  // namespace

btCollisionAlgorithm* TriggerSphereBox::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                 const btCollisionObjectWrapper* a,
                                                                 const btCollisionObjectWrapper* b) {
    // Solid pairs push each other apart, which needs the general solver's contact points.
    if (a->getCollisionObject()->hasContactResponse() && b->getCollisionObject()->hasContactResponse()) {
        const bool sphereFirst = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        return (sphereFirst ? generalSphereBox : generalBoxSphere)->CreateCollisionAlgorithm(info, a, b);
    }
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereBoxAlgorithm));
    return new (memory) TriggerSphereBoxAlgorithm(info, a, b);
}

void TriggerSphereBox::Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
    generalSphereBox = configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    generalBoxSphere = configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, this);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, this);
}

}  // namespace skarveld
