/*
 * Keeps a Bullet world in step with the scene, advances it one step at a time and carries the
 * results back. Components register through Add, which makes a binding; shapes and compounds are
 * built later, when Sync finds a binding marked dirty or its object's pose version changed. A step
 * syncs first, then prepares joints, damping and wheels, runs the solver, stops bodies that went
 * too far, writes poses back and finally reports contacts. The pose version recorded at each write
 * lets the next sync tell the solver's moves from those made by others. Present blends the last
 * two poses for drawing.
 */
#include "platform/physics/physics_world.h"
#include "platform/scene/render_pose.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/physics/physics_world_impl.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
constexpr float kMinimumExtent = 1e-3f;  // m, the smallest shape dimension, so a zero scale stays finite
constexpr float kPoseTolerance = 1e-5f;  // m or quaternion units, below which a child has not moved

// Two surfaces in contact use the mean of their frictions and of their bounciness.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet multiplies the two by default; with the mean, 0.4 against 0.8 gives 0.6 instead of
    // 0.32.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

Vector3 AbsScale(const Object& object) {
    Vector3 s = object.LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

/// A mesh collider's triangles as the physics library's shape, with its search tree. Triangles that
/// name a missing vertex are left out; an empty mesh still gets a shape, a point-sized triangle that
/// meets nothing.
ColliderBinding::ReadyMesh MakeMeshShape(const ColliderShape& shape, const Vector3& scale) {
    ColliderBinding::ReadyMesh made;
    made.scale = scale;
    // The shape made below keeps a plain pointer to this mesh, so the two travel together in
    // ReadyMesh and the binding holds on to both.
    made.mesh = std::make_unique<btTriangleMesh>();
    const auto* vertices = shape.vertices;
    const auto* triangles = shape.triangles;
    if (vertices != nullptr && triangles != nullptr) {
        int count = static_cast<int>(vertices->size());
        for (std::size_t i = 0; i + 2 < triangles->size(); i += 3) {
            int a = (*triangles)[i], b = (*triangles)[i + 1], c = (*triangles)[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            made.mesh->addTriangle(ToBt(Scale((*vertices)[a], scale)), ToBt(Scale((*vertices)[b], scale)),
                                   ToBt(Scale((*vertices)[c], scale)));
        }
    }
    if (made.mesh->getNumTriangles() == 0) {
        made.mesh->addTriangle(btVector3(0, 0, 0), btVector3(kMinimumExtent, 0, 0), btVector3(0, 0, kMinimumExtent));
    }
    made.shape = std::make_unique<btBvhTriangleMeshShape>(made.mesh.get(), true);
    return made;
}

// Compares the squared distance, and the dot product of the rotations without its sign, since q
// and -q turn the same way. The tolerance lets turns of up to about half a degree pass as equal.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kPoseTolerance * kPoseTolerance &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPoseTolerance;
}

// Serves as the weight of a solid in the body's centre of mass. Hulls and meshes count with the
// volume of their bounding box. A shape without vertices gives 0, which Rebuild raises to a tiny
// weight.
float Volume(const ColliderShape& shape, const Vector3& scale) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: return shape.size.x * shape.size.y * shape.size.z * scale.x * scale.y * scale.z;
        case ColliderShape::Kind::Sphere: {
            float r = shape.radius * std::max({scale.x, scale.y, scale.z});
            return 4.18879f * r * r * r;
        }
        case ColliderShape::Kind::Capsule: {
            float r = shape.radius;
            // The cylinder between the caps plus one whole sphere for both caps: radius 0.5 and
            // height 2 give 0.785 + 0.524 = 1.309. A height below two radii leaves just the
            // sphere.
            return (3.14159f * r * r * std::max(0.0f, shape.height - 2 * r) + 4.18879f * r * r * r) * scale.x *
                   scale.y * scale.z;
        }
        default: break;
    }
    if (shape.vertices == nullptr || shape.vertices->empty()) return 0.0f;
    Bounds box{(*shape.vertices)[0], Vector3(0.0f)};
    for (const Vector3& v : *shape.vertices) box.Encapsulate(v);
    return box.size.x * box.size.y * box.size.z * scale.x * scale.y * scale.z;
}
}  // namespace

// ---- who is who ----

ColliderBinding* PhysicsWorld::Impl::Resolve(const btCollisionObject* object, int childIndex) {
    switch (KindOf(object)) {
        case OwnerKind::Collider: return static_cast<ColliderBinding*>(object->getUserPointer());
        case OwnerKind::Body: {
            auto* body = static_cast<BodyBinding*>(object->getUserPointer());
            // A body without solids has nothing to name. An index outside the list, such as the -1
            // for an unknown child, falls back to the solid with the lowest id rather than to
            // none.
            if (body->solids.empty()) return nullptr;
            if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return body->solids.front();
            return body->solids[static_cast<std::size_t>(childIndex)];
        }
        default: return nullptr;
    }
}

BodyBinding* PhysicsWorld::Impl::BodyOf(const btCollisionObject* object) {
    switch (KindOf(object)) {
        case OwnerKind::Collider: return static_cast<ColliderBinding*>(object->getUserPointer())->body;
        case OwnerKind::Body: return static_cast<BodyBinding*>(object->getUserPointer());
        default: return nullptr;
    }
}

int PhysicsWorld::Impl::LayerOf(const btCollisionObject* object) {
    switch (KindOf(object)) {
        case OwnerKind::Collider:
            return static_cast<ColliderBinding*>(object->getUserPointer())->collider->GameObject().Layer();
        case OwnerKind::Body: return static_cast<BodyBinding*>(object->getUserPointer())->body->GameObject().Layer();
        default: return 0;
    }
}

namespace {
/// What the pair filter reads of one solver object, each field fetched once.
struct FilterSide {
    BodyBinding* body = nullptr;
    int layer = 0;
    bool trigger = false;
};

// Reads the layer of a body from the body's own object, so its solids share that layer whatever
// their objects say. A body is never a trigger here, because Place gives triggers below a body a
// solver object of their own.
FilterSide SideOf(const btCollisionObject* object, OwnerKind kind) {
    if (kind == OwnerKind::Collider) {
        auto* binding = static_cast<const ColliderBinding*>(object->getUserPointer());
        const Collider& collider = *binding->collider;
        return {binding->body, collider.GameObject().Layer(), collider.IsTrigger()};
    }
    auto* body = static_cast<BodyBinding*>(object->getUserPointer());
    return {body, body->body->GameObject().Layer(), false};
}
}  // namespace

bool PhysicsWorld::Impl::MayMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    // The broadphase asks this for every box that it finds overlapping, most of them city surfaces that
    // the layer matrix keeps apart, so that test comes first.
    OwnerKind kindA = KindOf(a);
    OwnerKind kindB = KindOf(b);
    if (kindA == OwnerKind::None || kindB == OwnerKind::None) return false;
    // A query has no layer of its own to compare; Accepts sorts out its results instead.
    if (kindA == OwnerKind::Query || kindB == OwnerKind::Query) return true;
    const FilterSide sideA = SideOf(a, kindA);
    const FilterSide sideB = SideOf(b, kindB);
    if (!LayersMeet(sideA.layer, sideB.layer)) return false;
    // A trigger that rides on a body does not sense that body's own solids.
    if (sideA.body != nullptr && sideA.body == sideB.body) return false;
    // Two triggers, or a trigger and a wall, with no body on either side are left out; one body is
    // enough, dynamic or kinematic.
    if (sideA.trigger || sideB.trigger) return sideA.body != nullptr || sideB.body != nullptr;
    // Solid contact needs a dynamic body on at least one side: a kinematic lift against a wall is
    // refused, against a dynamic crate it is let through. builtKinematic is what the solver was
    // last set up with, which may lag behind the component.
    bool dynamicA = kindA == OwnerKind::Body && !sideA.body->builtKinematic;
    bool dynamicB = kindB == OwnerKind::Body && !sideB.body->builtKinematic;
    return dynamicA || dynamicB;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return impl->MayMeet(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                         static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

// ---- construction ----

void SolverWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        // Fixed colliders are skipped, which saves work in large scenes. Code that moves one must
        // therefore call updateSingleAabb itself, as UpdateChildPose does, or the broadphase keeps
        // looking for it at the old place. A trigger below a body is kinematic and is refreshed
        // here.
        const bool fixedCollider = PhysicsWorld::Impl::KindOf(object) == OwnerKind::Collider &&
                                   (object->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) != 0;
        if (!fixedCollider) updateSingleAabb(object);
    }
}

PhysicsWorld::Impl::Impl() {
    layerMasks.fill(0xffffffffu);
    filter.impl = this;
    triggerSphereBox.Register(dispatcher, configuration);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    world.getDispatchInfo().m_useContinuous = true;
    // These two hooks are global in Bullet, so they apply to every world in the process.
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
}

PhysicsWorld::Impl::~Impl() {
    // Constraints go first because they refer to bodies. All this must happen before the members
    // are destroyed, since the world holds plain pointers into the bindings.
    for (auto& joint : joints) {
        if (joint->constraint) world.removeConstraint(joint->constraint.get());
    }
    for (auto& collider : colliders) {
        if (collider->inWorld) world.removeCollisionObject(collider->object.get());
    }
    for (auto& body : bodies) {
        if (body->inWorld) world.removeRigidBody(body->rb.get());
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not call back into it.
    for (auto& collider : impl_->colliders) {
        collider->collider->world_ = nullptr;
        collider->collider->binding_ = nullptr;
        collider->collider->attachedBody_ = nullptr;
    }
    for (auto& body : impl_->bodies) {
        body->body->world_ = nullptr;
        body->body->binding_ = nullptr;
    }
    for (auto& wheel : impl_->wheels) {
        wheel->wheel->world_ = nullptr;
        wheel->wheel->binding_ = nullptr;
    }
    for (auto& joint : impl_->joints) {
        joint->joint->world_ = nullptr;
        joint->joint->binding_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (PhysicsWorld* existing = engine.System<PhysicsWorld>()) return *existing;
    return engine.AddSystem(std::make_unique<PhysicsWorld>());
}

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) return;
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bodies keep a gravity of their own that the world's setting does not reach, so the new value
    // gets to them through ApplySettings at the next sync, which also wakes them.
    for (auto& body : impl_->bodies) body->dirty = true;
}

// ---- the layer matrix ----

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layerA &= 31;
    layerB &= 31;
    // The matrix is kept symmetric: the pair (3, 7) changes bit 7 in row 3 and bit 3 in row 7.
    auto set = [&](int from, int to) {
        if (ignore) {
            impl_->layerMasks[from] &= ~(1u << to);
        } else {
            impl_->layerMasks[from] |= 1u << to;
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Pairs that the broadphase knows already are not asked about again by themselves; the flag
    // makes the next Sync see to it.
    impl_->layersChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !impl_->LayersMeet(layerA, layerB); }

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const { return impl_->layerMasks[layer & 31]; }

// ---- registration ----

void PhysicsWorld::Add(Collider& collider) {
    auto binding = std::make_unique<ColliderBinding>();
    binding->collider = &collider;
    // Ids only grow and are not handed out again, so sorting by them gives registration order and
    // a pair key cannot come to mean another collider.
    binding->id = impl_->nextId++;
    collider.world_ = this;
    collider.binding_ = binding.get();
    impl_->colliders.push_back(std::move(binding));
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderBinding* binding = collider.binding_;
    if (binding == nullptr) return;
    impl_->TakeOut(*binding);
    impl_->ForgetPairs(binding->id);
    collider.binding_ = nullptr;
    collider.attachedBody_ = nullptr;
    auto& list = impl_->colliders;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == binding; }));
}

void PhysicsWorld::Add(Rigidbody& body) {
    auto binding = std::make_unique<BodyBinding>();
    binding->body = &body;
    // Placeholder inertia and an empty shape: the real ones come from Rebuild once the solids are
    // known. There is no motion state, as poses are carried by SyncBodyPoses and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, &binding->empty, btVector3(1, 1, 1));
    binding->rb = std::make_unique<btRigidBody>(info);
    binding->rb->setUserIndex(static_cast<int>(OwnerKind::Body));
    binding->rb->setUserPointer(binding.get());
    binding->rb->setLinearVelocity(ToBt(body.velocity_));
    binding->rb->setAngularVelocity(ToBt(body.angularVelocity_));
    binding->builtKinematic = body.IsKinematic();
    body.world_ = this;
    body.binding_ = binding.get();
    impl_->bodies.push_back(std::move(binding));
    // The new body may stand above colliders that are placed already. A new epoch makes
    // SyncColliders look up every collider's owner again.
    ++impl_->epoch;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyBinding* binding = body.binding_;
    if (binding == nullptr) return;
    // Read through the getters while the binding still exists, so that the component keeps its
    // last velocity and a later Add can start from it.
    body.velocity_ = body.Velocity();
    body.angularVelocity_ = body.AngularVelocity();
    impl_->DropJoints(*binding);
    for (auto& collider : impl_->colliders) {
        if (collider->body != binding) continue;
        // The solids and triggers lose their body and are marked, so the next sync hands them to
        // another body above or places them without one.
        impl_->TakeOut(*collider);
        collider->dirty = true;
    }
    if (binding->inWorld) impl_->world.removeRigidBody(binding->rb.get());
    body.binding_ = nullptr;
    auto& list = impl_->bodies;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == binding; }));
    ++impl_->epoch;
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    auto binding = std::make_unique<WheelBinding>();
    binding->wheel = &wheel;
    wheel.world_ = this;
    wheel.binding_ = binding.get();
    impl_->wheels.push_back(std::move(binding));
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
    WheelBinding* binding = wheel.binding_;
    if (binding == nullptr) return;
    wheel.binding_ = nullptr;
    wheel.grounded_ = false;
    auto& list = impl_->wheels;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == binding; }));
}

void PhysicsWorld::Add(Joint& joint) {
    auto binding = std::make_unique<JointBinding>();
    binding->joint = &joint;
    joint.world_ = this;
    joint.binding_ = binding.get();
    impl_->joints.push_back(std::move(binding));
}

void PhysicsWorld::Remove(Joint& joint) {
    JointBinding* binding = joint.binding_;
    if (binding == nullptr) return;
    // The world holds a plain pointer to the constraint, so it has to let go before the erase
    // below frees it.
    if (binding->constraint) impl_->world.removeConstraint(binding->constraint.get());
    joint.binding_ = nullptr;
    auto& list = impl_->joints;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == binding; }));
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.binding_ != nullptr) collider.binding_->dirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body.binding_ != nullptr) body.binding_->dirty = true;
}

void PhysicsWorld::JointChanged(Joint& joint) {
    if (joint.binding_ == nullptr) return;
    if (joint.binding_->constraint) impl_->world.removeConstraint(joint.binding_->constraint.get());
    joint.binding_->constraint.reset();
    joint.binding_->dirty = true;
}

void PhysicsWorld::Impl::ForgetPairs(unsigned id) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        it = it->first.first == id || it->first.second == id ? pairs.erase(it) : std::next(it);
    }
}

// ---- keeping the solver in step with the scene ----

btTransform PhysicsWorld::Impl::BodyFrame(const BodyBinding& body) const {
    // A solver body has its origin at the centre of mass, not at the object's. With the object at
    // (2, 0, 0), turned 90 degrees about z, and an offset of (0, 1, 0), the frame sits at (1, 0,
    // 0). WriteBack does the reverse.
    const Object& object = body.body->GameObject();
    Quaternion rotation = object.Rotation();
    return ToBt(object.Position() + Rotate(rotation, body.comOffset), rotation);
}

void PhysicsWorld::Impl::RefilterAll() {
    // The broadphase only asks the filter about new pairs, so every object enters afresh.
    for (auto& collider : colliders) {
        if (!collider->inWorld) continue;
        world.removeCollisionObject(collider->object.get());
        // With all group and mask bits set, the decision is left to PairFilter.
        world.addCollisionObject(collider->object.get(), -1, -1);
    }
    for (auto& body : bodies) body->dirty = true;
    layersChanged = false;
}

void PhysicsWorld::Impl::SyncBodyPoses() {
    for (auto& body : bodies) {
        if (!body->inWorld || body->dirty) continue;
        Object& object = body->body->GameObject();
        // writtenVersion is the pose version after our own last write; any other number means that
        // somebody else has moved the object since.
        if (object.PoseVersion() != body->writtenVersion) {
            // Someone wrote the transform: the body goes there, velocity kept, with nothing to interpolate.
            btTransform frame = BodyFrame(*body);
            body->rb->setWorldTransform(frame);
            // With both transforms equal, a kinematic body's jump is not turned into a velocity.
            body->rb->setInterpolationWorldTransform(frame);
            body->rb->activate(true);
            body->writtenVersion = object.PoseVersion();
            body->previousPosition = body->currentPosition = object.Position();
            body->previousRotation = body->currentRotation = object.Rotation();
        }
    }
}

void PhysicsWorld::Impl::ApplyMoves() {
    for (auto& body : bodies) {
        if (!body->inWorld) continue;
        Object& object = body->body->GameObject();
        if (body->movePosition || body->moveRotation) {
            Quaternion rotation = body->moveRotation.value_or(object.Rotation());
            Vector3 position = body->movePosition.value_or(object.Position());
            btTransform target = ToBt(position + Rotate(rotation, body->comOffset), rotation);
            body->movePosition.reset();
            body->moveRotation.reset();
            if (body->builtKinematic) {
                // Only the world transform: the solver derives the kinematic velocity from the change.
                body->rb->setWorldTransform(target);
                // Tells WriteBack to carry the new pose to the scene, which for a kinematic body
                // happens in no other case.
                body->movedThisStep = true;
            } else {
                body->rb->setWorldTransform(target);
                body->rb->setInterpolationWorldTransform(target);
                // A dynamic body jumps now, and the scene with it; recording the version keeps the
                // next SyncBodyPoses from taking this for an outside move.
                object.SetPositionAndRotation(position, rotation);
                body->writtenVersion = object.PoseVersion();
            }
            body->rb->activate(true);
        }
    }
}

void PhysicsWorld::Impl::BuildShape(ColliderBinding& binding, const Vector3& scale) {
    ColliderShape shape = binding.collider->Shape();
    binding.volume = Volume(shape, scale);
    binding.mesh.reset();
    // Turns any size into one that the solver can use: -0.5 becomes 0.5, while 0 and NaN become
    // 0.001.
    auto extent = [](float v) { return std::max(std::isfinite(v) ? std::fabs(v) : 0.0f, kMinimumExtent); };
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet's box takes half sizes: size 2 at scale 3 gives 3.
            Vector3 half = Scale(shape.size, scale) * 0.5f;
            binding.shape = std::make_unique<btBoxShape>(btVector3(extent(half.x), extent(half.y), extent(half.z)));
            break;
        }
        case ColliderShape::Kind::Sphere:
            binding.shape =
                std::make_unique<btSphereShape>(extent(shape.radius * std::max({scale.x, scale.y, scale.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(shape.direction, 0, 2);
            float along = scale[axis];
            // The modulo picks the two axes other than the capsule's own: for axis 2 they are 0
            // and 1. The larger scale of the two sets the radius.
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float radius = extent(shape.radius * across);
            // Bullet measures a capsule between the centres of its caps. Height 2 with radius 0.5
            // leaves 1; height 0.6 with the same radius would be negative and is raised to the
            // minimum, which makes nearly a sphere.
            float straight = std::max(shape.height * along - 2.0f * radius, kMinimumExtent);
            if (axis == 0) binding.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            if (axis == 1) binding.shape = std::make_unique<btCapsuleShape>(radius, straight);
            if (axis == 2) binding.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            break;
        }
        case ColliderShape::Kind::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            if (shape.vertices != nullptr) {
                for (const Vector3& v : *shape.vertices) hull->addPoint(ToBt(Scale(v, scale)), false);
            }
            if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
            hull->recalcLocalAabb();
            binding.shape = std::move(hull);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            // A tree prepared by PrepareMeshShapes is taken if it was made for this scale;
            // otherwise it is built here.
            ColliderBinding::ReadyMesh made = binding.ready && binding.ready->scale == scale
                                                  ? std::move(*binding.ready)
                                                  : MakeMeshShape(shape, scale);
            binding.shape = std::move(made.shape);
            binding.mesh = std::move(made.mesh);
            break;
        }
    }
    binding.ready.reset();
    binding.shape->setUserPointer(&binding);
}

void PhysicsWorld::Impl::TakeOut(ColliderBinding& binding) {
    if (binding.inWorld) world.removeCollisionObject(binding.object.get());
    binding.inWorld = false;
    if (binding.body != nullptr && binding.solidChild) {
        auto& solids = binding.body->solids;
        solids.erase(std::remove(solids.begin(), solids.end(), &binding), solids.end());
        binding.body->dirty = true;
    }
    binding.solidChild = false;
    binding.body = nullptr;
    binding.collider->attachedBody_ = nullptr;
}

// Puts a collider into one of two forms. A solid below a body becomes a child of that body's
// compound and has no entry of its own in the world; a trigger, or a collider without a body, gets
// its own collision object.
void PhysicsWorld::Impl::Place(ColliderBinding& binding, BodyBinding* body) {
    // Has to come before BuildShape, which frees the old shape that a collision object in the
    // world may still use.
    TakeOut(binding);
    Collider& collider = *binding.collider;
    Object& object = collider.GameObject();
    Vector3 scale = AbsScale(object);
    binding.seenScale = scale;
    BuildShape(binding, scale);
    binding.body = body;
    collider.attachedBody_ = body != nullptr ? body->body : nullptr;
    binding.dirty = false;
    if (body != nullptr && !collider.IsTrigger()) {
        binding.solidChild = true;
        auto& solids = body->solids;
        // Ordered by id, so that child indices and the first solid, whose material the body takes,
        // do not depend on the order of placing.
        solids.insert(
            std::upper_bound(solids.begin(), solids.end(), &binding,
                             [](const ColliderBinding* a, const ColliderBinding* b) { return a->id < b->id; }),
            &binding);
        body->dirty = true;
        return;
    }
    if (!binding.object) {
        binding.object = std::make_unique<btCollisionObject>();
        binding.object->setUserIndex(static_cast<int>(OwnerKind::Collider));
        binding.object->setUserPointer(&binding);
    }
    btCollisionObject& solid = *binding.object;
    solid.setCollisionShape(binding.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) {
        // A trigger that rides on a body has to move with it and counts as kinematic, so
        // updateAabbs refreshes its box; other triggers are static.
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    }
    solid.setCollisionFlags(flags);
    // Triggers stay awake so that a resting body beside them is still sensed.
    solid.forceActivationState(collider.IsTrigger() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    solid.setFriction(collider.Material().friction);
    solid.setRestitution(collider.Material().bounciness);
    btTransform pose = ToBt(object.TransformPoint(collider.Center()), object.Rotation());
    solid.setWorldTransform(pose);
    solid.setInterpolationWorldTransform(pose);
    world.addCollisionObject(&solid, -1, -1);
    binding.inWorld = true;
}

void PhysicsWorld::Impl::UpdateChildPose(ColliderBinding& binding) {
    Object& object = binding.collider->GameObject();
    btTransform pose = ToBt(object.TransformPoint(binding.collider->Center()), object.Rotation());
    if (binding.inWorld) {
        binding.object->setWorldTransform(pose);
        binding.object->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(binding.object.get());  // a static box is not refreshed by the step
        return;
    }
    if (!binding.solidChild || binding.body->dirty || !binding.body->inWorld) return;
    BodyBinding& body = *binding.body;
    // The solver pose is current at this point because SyncBodyPoses has run before. When the body
    // moved as a whole, local comes out unchanged and the compound is left alone.
    btTransform local = body.rb->getWorldTransform().inverse() * pose;
    // The stored pose is the last one that was applied, so slow drift adds up and is passed on
    // once it exceeds the tolerance.
    if (SamePose(local, binding.local)) return;
    auto& solids = body.solids;
    // Rebuild adds the children in the order of solids, so the position in that list is the child
    // index.
    auto index = std::find(solids.begin(), solids.end(), &binding) - solids.begin();
    binding.local = local;
    body.compound->updateChildTransform(static_cast<int>(index), local, true);
}

void PhysicsWorld::Impl::PrepareMeshShapes() {
    // A loaded scene brings many street meshes at once, each placed in the step below, one after the
    // other. Their search trees are independent and make up most of that step: they are built side by
    // side first, each exactly as it would be built in place.
    constexpr std::size_t kWorthATreeOfItsOwn = 1536;  // triangle indices: 512 triangles
    struct Due {
        ColliderBinding* binding;
        ColliderShape shape;
        Vector3 scale;
    };
    std::vector<Due> due;
    for (auto& entry : colliders) {
        ColliderBinding& binding = *entry;
        if (!binding.dirty) continue;
        ColliderShape shape = binding.collider->Shape();
        if (shape.kind != ColliderShape::Kind::Mesh || shape.triangles == nullptr ||
            shape.triangles->size() < kWorthATreeOfItsOwn) {
            continue;
        }
        due.push_back({&binding, shape, AbsScale(binding.collider->GameObject())});
    }
    if (due.size() < 2) return;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The shared counter hands each index to one thread, so no two threads write to the same
        // binding.
        for (std::size_t i = next++; i < due.size(); i = next++) {
            due[i].binding->ready = MakeMeshShape(due[i].shape, due[i].scale);
        }
    };
    // The calling thread works too, hence the -1: ten meshes on eight hardware threads need seven
    // helpers. hardware_concurrency may return 0, which counts as 1 and gives none.
    const std::size_t helpers =
        std::min<std::size_t>(due.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: this one builds what is left
        }
    }
    work();
    // The workers use due and next by reference, so they must end before this function returns.
    for (std::thread& thread : threads) thread.join();
}

void PhysicsWorld::Impl::SyncColliders() {
    PrepareMeshShapes();
    for (auto& entry : colliders) {
        ColliderBinding& binding = *entry;
        Object& object = binding.collider->GameObject();
        unsigned long long version = object.PoseVersion();
        bool moved = version != binding.seenVersion;
        BodyBinding* owner = binding.body;
        // The search up the hierarchy is made only if the answer may have changed: the object
        // moved, bodies were added or removed, or the collider is marked.
        if (moved || binding.seenEpoch != epoch || binding.dirty) {
            Rigidbody* found = object.GetComponentInParent<Rigidbody>();
            owner = found != nullptr ? found->binding_ : nullptr;
            binding.seenEpoch = epoch;
        }
        if (owner != binding.body) binding.dirty = true;
        // Shapes have the scale baked in, so a new scale needs a new shape, whereas a plain move
        // just updates the pose.
        if (moved && AbsScale(object) != binding.seenScale) binding.dirty = true;
        if (binding.dirty) {
            Place(binding, owner);
        } else if (moved) {
            UpdateChildPose(binding);
        }
        binding.seenVersion = version;
    }
}

void PhysicsWorld::Impl::ApplySettings(BodyBinding& binding) {
    Rigidbody& body = *binding.body;
    btRigidBody& rb = *binding.rb;
    // Keeps Bullet from putting the world's gravity on the body when it is added, which would
    // override UseGravity.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    // builtKinematic still holds the former state here; it must be updated only after both
    // comparisons.
    if (body.IsKinematic() && !binding.builtKinematic) {
        // The body kept its velocity when it was switched, for the moment it turns dynamic again.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else if (!body.IsKinematic() && binding.builtKinematic) {
        rb.setLinearVelocity(ToBt(body.velocity_));
        rb.setAngularVelocity(ToBt(body.angularVelocity_));
    }
    binding.builtKinematic = body.IsKinematic();
    if (body.IsKinematic()) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags);
        rb.setMassProps(body.Mass(), binding.inertia);
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    rb.updateInertiaTensor();
    rb.setDamping(0, 0);  // damping follows our own law, applied each step
    std::uint32_t c = body.Constraints();
    rb.setLinearFactor(
        btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1, (c & kFreezePositionZ) ? 0 : 1));
    rb.setAngularFactor(
        btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1, (c & kFreezeRotationZ) ? 0 : 1));
    // The threshold is read as v * v / 2, energy per unit of mass, so 0.005 gives 0.1 m/s. The
    // same number serves as the limit for turning.
    float speed = std::sqrt(2.0f * body.SleepThreshold());
    rb.setSleepingThresholds(speed, speed);
    rb.setGravity(body.UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    if (binding.sweepRadius > 0.0f) {
        rb.setCcdMotionThreshold(binding.sweepRadius);
        rb.setCcdSweptSphereRadius(binding.sweepRadius * 0.9f);
    } else {
        rb.setCcdMotionThreshold(0);
    }
    // A solver body has a single friction and restitution, taken from the solid with the lowest
    // id.
    const ColliderBinding* first = binding.solids.empty() ? nullptr : binding.solids.front();
    rb.setFriction(first != nullptr ? first->collider->Material().friction : PhysicMaterial{}.friction);
    rb.setRestitution(first != nullptr ? first->collider->Material().bounciness : 0.0f);
}

void PhysicsWorld::Impl::Rebuild(BodyBinding& binding) {
    Rigidbody& body = *binding.body;
    Object& object = body.GameObject();
    // Taken out while its shape and mass change, since the world files a body by its flags and box
    // when it is added.
    if (binding.inWorld) world.removeRigidBody(binding.rb.get());

    // Centre of mass: set by hand, or the volume-weighted centre of the solids.
    Vector3 com = body.customCenterOfMass_ ? body.centerOfMass_ : Vector3(0.0f);
    if (!body.customCenterOfMass_) {
        float total = 0.0f;
        Vector3 sum(0.0f);
        for (ColliderBinding* solid : binding.solids) {
            Object& owner = solid->collider->GameObject();
            float weight = std::max(solid->volume, 1e-9f);
            // Weighted in the object's own space: volumes 1 and 3 at x = 0 and x = 4 put the
            // centre at 3. The small floor on the weight keeps a shape without volume in the sum.
            sum += object.InverseTransformPoint(owner.TransformPoint(solid->collider->Center())) * weight;
            total += weight;
        }
        if (total > 0.0f && IsFinite(sum / total)) com = sum / total;
    }
    Quaternion rotation = object.Rotation();
    // The offset is unrotated but keeps the scale, so BodyFrame needs just the position and
    // rotation to apply it.
    binding.comOffset = Rotate(Inverse(rotation), object.TransformPoint(com) - object.Position());
    if (!IsFinite(binding.comOffset)) binding.comOffset = Vector3(0.0f);
    btTransform frame = BodyFrame(binding);

    binding.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(binding.solids.size()));
    for (ColliderBinding* solid : binding.solids) {
        Object& owner = solid->collider->GameObject();
        // Solids are placed relative to the centre of mass, which is why comOffset has to be final
        // before this loop: a later change would leave all these poses stale.
        solid->local = frame.inverse() * ToBt(owner.TransformPoint(solid->collider->Center()), owner.Rotation());
        binding.compound->addChildShape(solid->local, solid->shape.get());
    }
    binding.sweepRadius = 0.0f;
    if (binding.solids.empty()) {
        binding.rb->setCollisionShape(&binding.empty);
        binding.inertia = btVector3(1, 1, 1) * body.Mass() * 0.1f;
    } else {
        binding.rb->setCollisionShape(binding.compound.get());
        binding.compound->calculateLocalInertia(body.Mass(), binding.inertia);
        btVector3 low, high;
        binding.compound->getAabb(btTransform::getIdentity(), low, high);
        btVector3 half = (high - low) * 0.5f;
        // Half the thinnest side of the box around the solids: a plank of 4 by 0.2 by 1 m gives
        // 0.1. ClampFastBodies and the solver's own sweep take it as the distance a body may
        // travel unchecked.
        binding.sweepRadius = std::max(kMinimumExtent, half[half.minAxis()]);
    }
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(binding.inertia[i]) || binding.inertia[i] <= 0) binding.inertia[i] = body.Mass() * 1e-3f;
    }
    binding.rb->setWorldTransform(frame);
    binding.rb->setInterpolationWorldTransform(frame);
    ApplySettings(binding);
    world.addRigidBody(binding.rb.get(), -1, -1);
    binding.rb->setGravity(body.UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    binding.inWorld = true;
    binding.dirty = false;
    binding.writtenVersion = object.PoseVersion();
    binding.previousPosition = binding.currentPosition = object.Position();
    binding.previousRotation = binding.currentRotation = rotation;
}

// The order matters. RefilterAll marks bodies for the rebuild below; body poses come before
// colliders, which measure their place against them; placing colliders marks further bodies; and
// the moves come last, as they need bodies in the world with their final centre of mass.
void PhysicsWorld::Impl::Sync() {
    if (layersChanged) RefilterAll();
    SyncBodyPoses();
    SyncColliders();
    for (auto& body : bodies) {
        if (body->dirty) Rebuild(*body);
    }
    ApplyMoves();
}

void PhysicsWorld::SyncTransforms() {
    // Together with the refreshed boxes and pairs below, this lets a query made right after a
    // scene change find objects at their new places without a step.
    impl_->Sync();
    impl_->world.updateAabbs();
    impl_->world.computeOverlappingPairs();
}

// ---- one step ----

void PhysicsWorld::Impl::ApplyDamping(float dt) {
    for (auto& body : bodies) {
        if (!body->inWorld || body->builtKinematic || !body->rb->isActive()) continue;
        // Damping 0.5 at dt 0.02 keeps 0.99 of the velocity per step. Without the floor at 0, a
        // product above 1 would reverse the motion.
        float linear = std::max(0.0f, 1.0f - body->body->LinearDamping() * dt);
        float angular = std::max(0.0f, 1.0f - body->body->AngularDamping() * dt);
        body->rb->setLinearVelocity(body->rb->getLinearVelocity() * linear);
        body->rb->setAngularVelocity(body->rb->getAngularVelocity() * angular);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& body : bodies) {
        if (!body->inWorld) continue;
        // Shifted for resting bodies as well, so that Present has nothing left to blend once a
        // body has come to rest.
        body->previousPosition = body->currentPosition;
        body->previousRotation = body->currentRotation;
        bool moving = body->builtKinematic ? body->movedThisStep : body->rb->isActive();
        body->movedThisStep = false;
        if (!moving) continue;
        btRigidBody& rb = *body->rb;
        const btTransform& frame = rb.getWorldTransform();
        Quaternion rotation = glm::normalize(FromBt(frame.getRotation()));
        Vector3 position = FromBt(frame.getOrigin()) - Rotate(rotation, body->comOffset);
        if (!IsFinite(position) || !std::isfinite(rotation.w) || !std::isfinite(rotation.x)) {
            // A blown-up solve must not reach the scene: put the body back where it was, at rest.
            Log::Warning("{}: the physics step gave no finite pose; the body is reset", body->body->Name());
            rb.setWorldTransform(body->preStep);
            rb.setInterpolationWorldTransform(body->preStep);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Object& object = body->body->GameObject();
        object.SetPositionAndRotation(position, rotation);
        body->writtenVersion = object.PoseVersion();
        body->currentPosition = position;
        body->currentRotation = rotation;
        // The solids moved with the body, not relative to it.
        for (ColliderBinding* solid : body->solids) solid->seenVersion = solid->collider->GameObject().PoseVersion();
    }
}

namespace {
/// The first solid that a moving shape runs into, not counting what it only grazes.
struct MotionSweep final : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsWorld::Impl* impl;
    const btCollisionObject* mover;
    btVector3 motion;
    float grazing;  ///< m; motion into the surface below this is no tunnelling risk

    MotionSweep(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl* i, const btCollisionObject* m,
                float g)
        : ClosestConvexResultCallback(from, to), impl(i), mover(m), motion(to - from), grazing(g) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != mover && other->hasContactResponse() && impl->MayMeet(mover, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
        btVector3 normal = normalInWorld
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The normal points against the motion on a real hit. Moving 2 m straight at a wall gives
        // -2 and counts; sliding along a floor while sinking 0.01 m gives -0.01, which a grazing
        // limit of 0.05 ignores.
        if (normal.dot(motion) > -grazing) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }
};
}  // namespace

void PhysicsWorld::Impl::ClampFastBodies() {
    // The solver sweeps only single convex shapes, so bodies sweep their own solids: one that would cross a
    // wall within a step stops at it instead, keeping only the velocity along the wall.
    constexpr float kSkin = 0.01f;  // m left between the body and what it ran into
    for (auto& body : bodies) {
        if (!body->inWorld || body->builtKinematic || body->solids.empty()) continue;
        btRigidBody& rb = *body->rb;
        const btTransform from = body->preStep;
        const btTransform to = rb.getWorldTransform();
        float distance = (to.getOrigin() - from.getOrigin()).length();
        // A body that moved no more than half its thinnest side is left to the solver. With 0.1 m
        // and steps of 0.02 s the check starts above 5 m/s.
        if (distance <= body->sweepRadius) continue;
        float best = 1.0f;
        btVector3 normal(0, 0, 0);
        for (ColliderBinding* solid : body->solids) {
            auto* convex = dynamic_cast<btConvexShape*>(solid->shape.get());
            if (convex == nullptr) continue;
            btTransform start = from * solid->local, end = to * solid->local;
            MotionSweep sweep(start.getOrigin(), end.getOrigin(), this, &rb, body->sweepRadius * 0.5f);
            world.convexSweepTest(convex, start, end, sweep);
            if (sweep.hasHit() && sweep.m_closestHitFraction < best) {
                best = sweep.m_closestHitFraction;
                normal = sweep.m_hitNormalWorld;
            }
        }
        if (best >= 1.0f) continue;
        // The gap is turned into a share of the way: a hit at 0.5 of 2 m gives 0.495. Clamping
        // keeps a body that starts within the gap from being moved backwards.
        float t = std::max(0.0f, best - kSkin / distance);
        btTransform stopped(from.getRotation().slerp(to.getRotation(), t), from.getOrigin().lerp(to.getOrigin(), t));
        rb.setWorldTransform(stopped);
        rb.setInterpolationWorldTransform(stopped);
        btVector3 velocity = rb.getLinearVelocity();
        float into = velocity.dot(normal);
        // Removes the part that points into the wall: velocity (10, 0, -3) and normal (-1, 0, 0)
        // give (0, 0, -3). A body already moving away keeps its velocity.
        if (into < 0.0f) rb.setLinearVelocity(velocity - normal * into);
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    BuildJoints(dt);
    ApplyDamping(dt);
    StepWheels(dt);
    for (auto& body : bodies) {
        if (!body->inWorld) continue;
        // Taken after the sync and its moves, so a jump made from the scene is not counted as
        // travel; ClampFastBodies starts from this pose and WriteBack falls back to it.
        body->preStep = body->rb->getWorldTransform();
        body->preVelocity = FromBt(body->rb->getLinearVelocity());
    }
    // With 0 substeps allowed, Bullet advances by exactly dt in a single step.
    world.stepSimulation(dt, 0, dt);
    // Runs before WriteBack, so the scene receives the stopped pose and not the one beyond the
    // wall.
    ClampFastBodies();
    CheckJoints();
    WriteBack();
    auto current = GatherContacts();
    SweepTriggers(current);
    Dispatch(current);
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    impl_->Step(dt);
}

void PhysicsWorld::Present(float interpolation) {
    float t = Mathf::Clamp01(std::isfinite(interpolation) ? interpolation : 1.0f);
    for (auto& body : impl_->bodies) {
        Object& object = body->body->GameObject();
        // An object that was moved by someone after the last step is drawn where it was put,
        // without blending.
        body->renderValid = body->inWorld && body->body->Interpolation() == RigidbodyInterpolation::Interpolate &&
                            object.PoseVersion() == body->writtenVersion;
        RenderPose* pose = body->renderPose.Get();
        if (pose == nullptr || pose->IsDestroyed()) {
            pose = object.GetComponent<RenderPose>();
            body->renderPose = pose;
        }
        if (!body->renderValid) {
            // Without the reset, drawing would go on using the last blended pose.
            if (pose != nullptr) pose->Reset();
            continue;
        }
        body->renderPosition = Lerp(body->previousPosition, body->currentPosition, t);
        body->renderRotation = Slerp(body->previousRotation, body->currentRotation, t);
        // Drawing reads the interpolated pose through the object's render pose.
        if (pose == nullptr) {
            pose = &object.AddComponent<RenderPose>();
            body->renderPose = pose;
        }
        pose->Set(body->renderPosition, body->renderRotation);
    }
}

Matrix4 PhysicsWorld::RenderMatrix(const Object& object) { return RenderPose::DrawMatrix(object); }

}  // namespace skarveld
