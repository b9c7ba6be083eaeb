#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/physics_world_impl.h"

namespace skarveld {

namespace {
// Share of the velocity that the tyre removes in one step while it holds. Below 1 so that the corrections
// of several wheels on one body, which also turn it, do not overshoot and jitter; gravity along the
// ground is cancelled in full, so a held car does not creep.
constexpr float kHoldRate = 0.5f;

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

/// The ray test of a wheel: the nearest solid that is not its own body and that its layer meets.
struct WheelRay final : btCollisionWorld::ClosestRayResultCallback {
    const PhysicsWorld::Impl* impl;
    const btCollisionObject* own;

    WheelRay(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl* i, const btCollisionObject* o)
        : ClosestRayResultCallback(from, to), impl(i), own(o) {
        // The default cast against convex shapes is only good to a millimetre or so, which shakes a car at
        // rest; this one is exact enough.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    int childIndex = -1;  ///< The compound child of the hit, for bodies.

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == own || !other->hasContactResponse() || !impl->MayMeet(own, other)) return false;
        // Bullet's cast loses precision with the size of the shape: against a box some kilometres long it
        // misses now and then or scatters by centimetres, and the suspension bounces. A box is met here,
        // exactly, and Bullet is not asked.
        if (other->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const_cast<WheelRay*>(this)->MeetBox(*other);
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        childIndex = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }

    /// The slab test of the ray against a box; keeps the hit when it is the nearest so far.
    void MeetBox(const btCollisionObject& box) {
        btVector3 half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
        const btTransform& pose = box.getWorldTransform();
        btTransform inverse = pose.inverse();
        btVector3 from = inverse * m_rayFromWorld, along = inverse * m_rayToWorld - from;
        btScalar enter = 0, leave = 1;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (btFabs(along[i]) < SIMD_EPSILON) {
                if (btFabs(from[i]) > half[i]) return;
                continue;
            }
            btScalar a = (-half[i] - from[i]) / along[i], b = (half[i] - from[i]) / along[i];
            if (a > b) std::swap(a, b);
            if (a > enter) {
                enter = a;
                axis = i;
            }
            leave = std::min(leave, b);
        }
        // A ray that starts inside the box, or misses it, finds no ground on it.
        if (axis < 0 || enter > leave || enter >= m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        normal[axis] = along[axis] > 0 ? -1 : 1;
        m_closestHitFraction = enter;
        m_collisionObject = &box;
        m_hitNormalWorld = pose.getBasis() * normal;
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, enter);
        childIndex = -1;
    }
};

/// The broadphase leaves whose boxes touch a region, in the order that the broadphase's own ray test
/// meets them: the moving set before the resting one, each walked depth first, second child first.
struct LeavesNear final : btDbvt::ICollide {
    std::vector<const btDbvtNode*>& found;
    explicit LeavesNear(std::vector<const btDbvtNode*>& into) : found(into) {}
    void Process(const btDbvtNode* leaf) override { found.push_back(leaf); }
};

void GatherLeaves(const btDbvtBroadphase& broadphase, const btVector3& low, const btVector3& high,
                  std::vector<const btDbvtNode*>& found) {
    found.clear();
    LeavesNear collect(found);
    const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    for (const btDbvt& set : broadphase.m_sets) set.collideTV(set.m_root, box, collect);
}

constexpr btScalar kNearSlack = 0.05f;  // m added round the regions gathered, so that nothing grazed is left out

/// The leaves of a static mesh's tree round one car, in the tree's order.
struct NearTriangles {
    btQuantizedBvh* tree = nullptr;
    const btStridingMeshInterface* mesh = nullptr;
    std::vector<const btQuantizedBvhNode*> leaves;

    /// Walks the tree as its own box query does: down every node whose box meets the region's.
    void Gather(btBvhTriangleMeshShape& shape, const btVector3& low, const btVector3& high) {
        tree = shape.getOptimizedBvh();
        mesh = shape.getMeshInterface();
        leaves.clear();
        unsigned short quantizedLow[3], quantizedHigh[3];
        tree->quantizeWithClamp(quantizedLow, low, 0);
        tree->quantizeWithClamp(quantizedHigh, high, 1);
        const auto& nodes = tree->getQuantizedNodeArray();
        const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
        for (int i = 0; i < end;) {
            const btQuantizedBvhNode& node = nodes[i];
            const bool meets = testQuantizedAabbAgainstQuantizedAabb(quantizedLow, quantizedHigh,
                                                                     node.m_quantizedAabbMin, node.m_quantizedAabbMax);
            if (node.isLeafNode() && meets) leaves.push_back(&node);
            i += meets || node.isLeafNode() ? 1 : node.getEscapeIndex();
        }
    }

    /// The corners of a leaf's triangle, read as the mesh shape reads them for a ray.
    void Corners(const btQuantizedBvhNode& leaf, btVector3 (&corners)[3]) const {
        const unsigned char* vertices = nullptr;
        const unsigned char* indices = nullptr;
        int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
        PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
        const int part = leaf.getPartId();
        mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                               faces, indexType, part);
        const unsigned char* face = indices + static_cast<std::ptrdiff_t>(leaf.getTriangleIndex()) * indexStride;
        const btVector3& scaling = mesh->getScaling();
        for (int j = 2; j >= 0; --j) {
            int index = indexType == PHY_SHORT   ? reinterpret_cast<const unsigned short*>(face)[j]
                        : indexType == PHY_UCHAR ? face[j]
                                                 : reinterpret_cast<const int*>(face)[j];
            const unsigned char* at = vertices + static_cast<std::ptrdiff_t>(index) * vertexStride;
            if (vertexType == PHY_FLOAT) {
                const auto* v = reinterpret_cast<const float*>(at);
                corners[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
            } else {
                const auto* v = reinterpret_cast<const double*>(at);
                corners[j] = btVector3(btScalar(v[0]) * scaling.getX(), btScalar(v[1]) * scaling.getY(),
                                       btScalar(v[2]) * scaling.getZ());
            }
        }
        mesh->unLockReadOnlyVertexBase(part);
    }
};

/// Passes a triangle's hit on to the wheel's ray as the world's ray test does for a mesh.
struct TriangleHits final : btTriangleRaycastCallback {
    WheelRay& ray;
    const btCollisionObject* object;

    TriangleHits(const btVector3& from, const btVector3& to, WheelRay& r, const btCollisionObject* o)
        : btTriangleRaycastCallback(from, to, r.m_flags), ray(r), object(o) {
        m_hitFraction = ray.m_closestHitFraction;
    }
    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
        btCollisionWorld::LocalShapeInfo shape;
        shape.m_shapePart = part;
        shape.m_triangleIndex = index;
        btCollisionWorld::LocalRayResult result(object, &shape, object->getWorldTransform().getBasis() * normal,
                                                fraction);
        return ray.addSingleResult(result, true);
    }
};

/// What one car's wheels meet: the broadphase leaves round the car and, gathered when a wheel first
/// needs them, the leaves of each static mesh's tree among them.
struct CarSurroundings {
    btVector3 low, high;  ///< The region round the wheels' rays, world space.
    std::vector<const btDbvtNode*> leaves;
    std::vector<int> meshOf;  ///< By leaf: its slot in `meshes`, or -1 while not gathered.
    std::vector<NearTriangles> meshes;
    std::size_t meshesUsed = 0;

    void Gather(const btDbvtBroadphase& broadphase, const btVector3& rayLow, const btVector3& rayHigh) {
        const btVector3 slack(kNearSlack, kNearSlack, kNearSlack);
        low = rayLow - slack;
        high = rayHigh + slack;
        GatherLeaves(broadphase, low, high, leaves);
        meshOf.assign(leaves.size(), -1);
        meshesUsed = 0;
    }

    /// The mesh at leaf `i`, with its tree's leaves round the car gathered once.
    const NearTriangles& TrianglesAt(std::size_t i, btBvhTriangleMeshShape& shape, const btTransform& pose) {
        if (meshOf[i] < 0) {
            if (meshesUsed == meshes.size()) meshes.emplace_back();
            btVector3 localLow, localHigh;
            btTransformAabb(low, high, kNearSlack, pose.inverse(), localLow, localHigh);
            meshes[meshesUsed].Gather(shape, localLow, localHigh);
            meshOf[i] = static_cast<int>(meshesUsed++);
        }
        return meshes[static_cast<std::size_t>(meshOf[i])];
    }
};

/// The world's ray test against one static mesh, on the leaves of its tree gathered round the car. Each
/// meets the test that the tree's own walk for the ray gives a leaf, in the same order; a leaf that passes
/// it has ancestors that pass too, so the same triangles meet the same test and the hit is the same.
void CastAtTriangles(const NearTriangles& near, const btCollisionObject& object, WheelRay& ray) {
    const btTransform toLocal = object.getWorldTransform().inverse();
    const btVector3 from = toLocal * ray.m_rayFromWorld, to = toLocal * ray.m_rayToWorld;
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    unsigned short quantizedLow[3], quantizedHigh[3];
    near.tree->quantizeWithClamp(quantizedLow, low, 0);
    near.tree->quantizeWithClamp(quantizedHigh, high, 1);
    btVector3 direction = to - from;
    direction.safeNormalize();
    const btScalar lambdaMax = direction.dot(to - from);
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    TriangleHits hits(from, to, ray, &object);
    for (const btQuantizedBvhNode* leaf : near.leaves) {
        if (!testQuantizedAabbAgainstQuantizedAabb(quantizedLow, quantizedHigh, leaf->m_quantizedAabbMin,
                                                   leaf->m_quantizedAabbMax)) {
            continue;
        }
        const btVector3 bounds[2] = {near.tree->unQuantize(leaf->m_quantizedAabbMin),
                                     near.tree->unQuantize(leaf->m_quantizedAabbMax)};
        btScalar entry = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, entry, 0, lambdaMax)) continue;
        btVector3 corners[3];
        near.Corners(*leaf, corners);
        hits.processTriangle(corners, leaf->getPartId(), leaf->getTriangleIndex());
    }
}

/// The world's ray test for one wheel, made on what was gathered round its car instead of the whole
/// broadphase. Each leaf meets the same box test as there, in the same order, and what passes it the same
/// filter and narrow test, so the hit is the one the world would give; the car walks the broadphase's
/// trees and each mesh's tree once instead of once for every wheel.
void CastNear(CarSurroundings& near, WheelRay& ray) {
    const std::vector<const btDbvtNode*>& leaves = near.leaves;
    const btVector3 from = ray.m_rayFromWorld, to = ray.m_rayToWorld;
    btVector3 direction = to - from;
    direction.normalize();
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    const btScalar lambdaMax = direction.dot(to - from);
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const btDbvtNode* leaf = leaves[i];
        if (ray.m_closestHitFraction == btScalar(0)) return;
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar entry = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, entry, 0, lambdaMax)) continue;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!ray.needsCollision(proxy)) continue;
        if (PhysicsWorld::Impl::KindOf(object) == OwnerKind::Collider &&
            object->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            auto& shape =
                static_cast<btBvhTriangleMeshShape&>(*static_cast<ColliderBinding*>(object->getUserPointer())->shape);
            if (shape.getOptimizedBvh() != nullptr && shape.getOptimizedBvh()->isQuantized()) {
                CastAtTriangles(near.TrianglesAt(i, shape, object->getWorldTransform()), *object, ray);
                continue;
            }
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), ray);
    }
}

/// The force that a tyre passes on when asked for `wanted`, and the slip that it reports.
float Grip(float wanted, float load, const WheelFrictionCurve& curve, float& slip) {
    float hold = load * curve.stiffness * curve.extremumValue;
    if (!(hold > 0.0f)) {
        slip = wanted == 0.0f ? 0.0f : Mathf::Sign(wanted) * std::max(curve.asymptoteSlip, 1.0f);
        return 0.0f;
    }
    float ratio = std::fabs(wanted) / hold;
    float scale = curve.extremumSlip > 0.0f ? curve.extremumSlip : 1.0f;
    slip = Mathf::Sign(wanted) * std::min(ratio * scale, 1e6f);
    if (ratio <= 1.0f) return wanted;
    return Mathf::Sign(wanted) * load * curve.stiffness * curve.Evaluate(std::fabs(slip));
}

/// How the body's weight rests on its wheels: equal shares corrected so that they balance about the
/// centre of mass. `offsets` are the wheels' x and z in the body's frame.
std::vector<float> SprungMasses(float mass, const std::vector<Vector2>& offsets) {
    std::size_t n = offsets.size();
    std::vector<float> shares(n, mass / static_cast<float>(n));
    // Shares w = c + a·x + b·z with Σw = m, Σw·x = 0 and Σw·z = 0.
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (const Vector2& o : offsets) {
        sx += o.x;
        sz += o.y;
        sxx += o.x * o.x;
        szz += o.y * o.y;
        sxz += o.x * o.y;
    }
    double m[3][3] = {{double(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    double rhs[3] = {mass, 0, 0};
    auto det3 = [](double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double det = det3(m);
    if (std::fabs(det) < 1e-9) return shares;  // wheels in a line: equal shares
    double solution[3];
    for (int column = 0; column < 3; ++column) {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) replaced[r][c] = c == column ? rhs[r] : m[r][c];
        }
        solution[column] = det3(replaced) / det;
    }
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        double w = solution[0] + solution[1] * offsets[i].x + solution[2] * offsets[i].y;
        shares[i] = std::isfinite(w) ? std::max(0.0f, static_cast<float>(w)) : 0.0f;
        total += shares[i];
    }
    if (total <= 0.0f) return std::vector<float>(n, mass / static_cast<float>(n));
    for (float& share : shares) share *= mass / total;
    return shares;
}
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::fabs(slip);
    if (slip <= extremumSlip) return extremumValue;
    if (slip >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
    float t = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t;
}

WheelCollider::~WheelCollider() {
    if (world_ != nullptr) world_->Remove(*this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void WheelCollider::OnDisable() {
    if (world_ != nullptr) world_->Remove(*this);
}

void WheelCollider::SetRadius(float radius) { radius_ = std::max(NonNegative(radius), 1e-3f); }
void WheelCollider::SetSuspensionDistance(float metres) { suspensionDistance_ = NonNegative(metres); }
void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    spring_ = {NonNegative(spring.spring), NonNegative(spring.damper), Mathf::Clamp01(Finite(spring.targetPosition))};
}
void WheelCollider::SetCenter(const Vector3& center) {
    if (IsFinite(center)) center_ = center;
}
void WheelCollider::SetForceAppPointDistance(float metres) { forceAppPointDistance_ = Finite(metres); }
void WheelCollider::SetMass(float mass) { mass_ = NonNegative(mass); }
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) { forwardFriction_ = curve; }
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) { sidewaysFriction_ = curve; }
void WheelCollider::SetMotorTorque(float torque) { motorTorque_ = Finite(torque); }
void WheelCollider::SetBrakeTorque(float torque) { brakeTorque_ = NonNegative(torque); }
void WheelCollider::SetSteerAngle(float degrees) { steerAngle_ = Finite(degrees); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Object& object = GameObject();
    position = object.TransformPoint(center_) - Normalized(object.Up()) * wheelDrop_;
    rotation = object.Rotation() * AngleAxis(steerAngle_, Vec3::Up) * AngleAxis(spinDegrees_, Vec3::Right);
}

void PhysicsWorld::Impl::StepWheels(float dt) {
    // Gather the wheels of each body, in the order they were switched on.
    std::vector<std::pair<BodyBinding*, std::vector<WheelCollider*>>> cars;
    for (auto& binding : wheels) {
        WheelCollider& wheel = *binding->wheel;
        Rigidbody* body = wheel.GameObject().GetComponentInParent<Rigidbody>();
        BodyBinding* owner = body != nullptr ? body->binding_ : nullptr;
        if (owner == nullptr || !owner->inWorld || owner->builtKinematic) {
            wheel.grounded_ = false;
            wheel.wheelDrop_ = wheel.suspensionDistance_;
            continue;
        }
        auto car = std::find_if(cars.begin(), cars.end(), [&](const auto& c) { return c.first == owner; });
        if (car == cars.end()) car = cars.insert(cars.end(), {owner, {}});
        car->second.push_back(&wheel);
    }

    struct Cast {
        Vector3 up, top;
        btVector3 from, to;
    };
    std::vector<Cast> rays;
    CarSurroundings near;
    for (auto& [car, carWheels] : cars) {
        btRigidBody& rb = *car->rb;
        Rigidbody& body = *car->body;
        Vector3 com = FromBt(rb.getCenterOfMassPosition());
        Quaternion bodyRotation = FromBt(rb.getOrientation());
        std::vector<Vector2> offsets;
        for (WheelCollider* wheel : carWheels) {
            Vector3 local = Rotate(Inverse(bodyRotation), wheel->GameObject().TransformPoint(wheel->center_) - com);
            offsets.push_back({local.x, local.z});
        }
        std::vector<float> sprung = SprungMasses(body.Mass(), offsets);
        Vector3 gravityOnBody = body.UseGravity() ? gravity : Vector3(0.0f);

        // Each wheel looks down its suspension, from the top of its travel to the tyre's lowest reach.
        rays.clear();
        btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
        for (WheelCollider* wheel : carWheels) {
            const Object& object = wheel->GameObject();
            Vector3 up = Normalized(object.Up());
            if (SqrMagnitude(up) == 0.0f) up = Rotate(bodyRotation, Vec3::Up);
            const Vector3 top = object.TransformPoint(wheel->center_);
            const btVector3 from = ToBt(top), to = ToBt(top - up * (wheel->suspensionDistance_ + wheel->radius_));
            rays.push_back({up, top, from, to});
            low.setMin(from);
            low.setMin(to);
            high.setMax(from);
            high.setMax(to);
        }
        near.Gather(broadphase, low, high);

        for (std::size_t i = 0; i < carWheels.size(); ++i) {
            WheelCollider& wheel = *carWheels[i];
            wheel.sprungMass_ = sprung[i];
            Object& object = wheel.GameObject();
            const Vector3 up = rays[i].up, top = rays[i].top;
            float travel = wheel.suspensionDistance_;
            float reach = travel + wheel.radius_;
            WheelRay ray(rays[i].from, rays[i].to, this, &rb);
            CastNear(near, ray);
            if (!ray.hasHit()) {
                wheel.grounded_ = false;
                wheel.wheelDrop_ = travel;
                wheel.spinDegrees_ = Mathf::Repeat(wheel.spinDegrees_ + wheel.rpm_ * 6.0f * dt, 360.0f);
                continue;
            }
            float distance = ray.m_closestHitFraction * reach;
            float drop = Mathf::Clamp(distance - wheel.radius_, 0.0f, travel);
            float compression = travel - drop;
            Vector3 contact = FromBt(ray.m_hitPointWorld);
            Vector3 normal = Normalized(FromBt(ray.m_hitNormalWorld));
            if (SqrMagnitude(normal) == 0.0f) normal = up;

            Vector3 velocity = FromBt(rb.getVelocityInLocalPoint(ToBt(contact - com)));
            BodyBinding* ground = BodyOf(ray.m_collisionObject);
            if (ground != nullptr && !ground->builtKinematic) {
                velocity -=
                    FromBt(ground->rb->getVelocityInLocalPoint(ToBt(contact) - ground->rb->getCenterOfMassPosition()));
            }

            // Suspension: the sprung weight, a spring toward the target position and a damper.
            const JointSpring& spring = wheel.spring_;
            float weight = wheel.sprungMass_ * std::max(0.0f, -Dot(gravityOnBody, up));
            float load = weight + spring.spring * (compression - spring.targetPosition * travel) -
                         spring.damper * Dot(velocity, up);
            if (distance < wheel.radius_) load += spring.spring * (wheel.radius_ - distance);  // bottomed out
            load = std::isfinite(load) ? std::max(0.0f, load) : 0.0f;

            // Tyre: the directions along the ground, then what the tyre is asked and what it holds.
            Quaternion steered = object.Rotation() * AngleAxis(wheel.steerAngle_, Vec3::Up);
            Vector3 forward = Normalized(ProjectOnPlane(Rotate(steered, Vec3::Forward), normal));
            if (SqrMagnitude(forward) == 0.0f) forward = Normalized(Cross(Rotate(steered, Vec3::Right), normal));
            Vector3 sideways = Normalized(Cross(normal, forward));
            // The tyre reads the ground speed where its force acts, so that pitching and rolling, which
            // move the contact point but not that point, do not feed back into the grip.
            // The point is fixed to the body, measured from the base of the wheel resting at its target
            // position: measured from the contact it would rise above the centre of mass as the springs
            // compress, and hard grip would then roll the car over.
            float restingDrop = travel * (1.0f - spring.targetPosition) + wheel.radius_;
            Vector3 at = top - up * (restingDrop - wheel.forceAppPointDistance_);
            Vector3 tread = velocity + FromBt(rb.getVelocityInLocalPoint(ToBt(at - com))) -
                            FromBt(rb.getVelocityInLocalPoint(ToBt(contact - com)));
            float along = Dot(tread, forward);
            float across = Dot(tread, sideways);
            float share = wheel.sprungMass_ > 0.0f ? wheel.sprungMass_ : body.Mass() / float(carWheels.size());

            // Holding cancels gravity along the ground and the part of the suspension force that a tilted
            // body turns along it, so that nothing is left to creep.
            float stop = -share * (kHoldRate * along / dt + Dot(gravityOnBody, forward)) - load * Dot(up, forward);
            float drive = wheel.motorTorque_ / wheel.radius_;
            float brake = wheel.brakeTorque_ / wheel.radius_;
            float wantedAlong = drive + (brake > 0.0f ? Mathf::Clamp(stop - drive, -brake, brake) : 0.0f);
            float wantedAcross =
                -share * (kHoldRate * across / dt + Dot(gravityOnBody, sideways)) - load * Dot(up, sideways);
            float forwardSlip = 0.0f, sidewaysSlip = 0.0f;
            float forceAlong = Grip(wantedAlong, load, wheel.forwardFriction_, forwardSlip);
            float forceAcross = Grip(wantedAcross, load, wheel.sidewaysFriction_, sidewaysSlip);

            Vector3 force = up * load + forward * forceAlong + sideways * forceAcross;
            if (IsFinite(force)) {
                rb.applyForce(ToBt(force), ToBt(at - com));
                if (ground != nullptr && !ground->builtKinematic) {
                    ground->rb->applyForce(ToBt(-force), ToBt(contact) - ground->rb->getCenterOfMassPosition());
                }
            }
            if (wheel.motorTorque_ != 0.0f) rb.activate(true);

            wheel.grounded_ = true;
            wheel.wheelDrop_ = std::min(drop, travel);
            wheel.rpm_ = along / (2.0f * Mathf::Pi * wheel.radius_) * 60.0f;
            wheel.spinDegrees_ = Mathf::Repeat(wheel.spinDegrees_ + wheel.rpm_ * 6.0f * dt, 360.0f);
            bool compound = KindOf(ray.m_collisionObject) == OwnerKind::Body;
            ColliderBinding* under = Resolve(ray.m_collisionObject, compound ? ray.childIndex : -1);
            wheel.hit_ = {contact, normal,      forward,      sideways,
                          load,    forwardSlip, sidewaysSlip, under != nullptr ? under->collider : nullptr};
        }
    }
}

}  // namespace skarveld
