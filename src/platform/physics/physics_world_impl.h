#pragma once
/// The solver side of the physics world, shared by its source files and by no header outside them.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/render_pose.h"

namespace skarveld {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

struct BodyBinding;

/// What a solver object stands for; kept in its user index.
enum class OwnerKind : int { None = 0, Collider = 1, Body = 2, Query = 3 };

struct ColliderBinding {
    Collider* collider = nullptr;
    unsigned id = 0;  ///< Fresh each time the collider is switched on.
    BodyBinding* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  ///< Static and trigger colliders only.
    /// A triangle-mesh shape built ahead, off the main thread, for the scale it was built at.
    struct ReadyMesh {
        Vector3 scale{0.0f};
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };
    std::optional<ReadyMesh> ready;
    bool inWorld = false;
    bool dirty = true;
    bool solidChild = false;  ///< Part of its body's compound.
    unsigned long long seenVersion = 0;
    unsigned long long seenEpoch = 0;
    Vector3 seenScale{-1.0f};
    float volume = 0.0f;                             ///< m³, weighs the centre of mass.
    btTransform local = btTransform::getIdentity();  ///< In the body's frame, as a compound child.
};

struct BodyBinding {
    Rigidbody* body = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderBinding*> solids;  ///< Compound children in order.
    bool inWorld = false;
    bool dirty = true;
    bool builtKinematic = false;
    unsigned long long writtenVersion = 0;
    Vector3 comOffset{0.0f};  ///< From the object's origin to the centre of mass, in the body's rotation.
    btVector3 inertia{1, 1, 1};
    Vector3 previousPosition{0.0f}, currentPosition{0.0f};
    Quaternion previousRotation = Identity(), currentRotation = Identity();
    Vector3 renderPosition{0.0f};
    Quaternion renderRotation = Identity();
    bool renderValid = false;
    Ref<RenderPose> renderPose;  ///< Where drawing reads the interpolated pose; found once, not every frame.
    btTransform preStep = btTransform::getIdentity();
    Vector3 preVelocity{0.0f};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool movedThisStep = false;
    float sweepRadius = 0.0f;  ///< m, the smallest half extent of its solids.
};

struct WheelBinding {
    WheelCollider* wheel = nullptr;
};

struct JointBinding {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyBinding* a = nullptr;
    BodyBinding* b = nullptr;
    bool dirty = true;
};

/// One touching pair of colliders in a step, the lower id first.
struct ContactRecord {
    ColliderBinding* a = nullptr;
    ColliderBinding* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  ///< Normals toward a.
    Vector3 impulseOnA{0.0f};
};

struct PairState {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
};

/// Decides which solver objects may meet: layers, triggers, bodies.
struct PairFilter final : btOverlapFilterCallback {
    PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// The solver's world. Static colliders keep their boxes until the scene moves them, which refreshes
/// their box there and then; refreshing every static box each step would also pull it out of the
/// broadphase's resting tree, so rays and pair searches would walk the whole city every step.
struct SolverWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

/// Makes the narrow test for sphere-box pairs: a closed form where one side is a trigger, the general
/// solver otherwise.
struct TriggerSphereBox final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* generalSphereBox = nullptr;
    btCollisionAlgorithmCreateFunc* generalBoxSphere = nullptr;

    void Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration configuration;
    TriggerSphereBox triggerSphereBox;  ///< Outlives the dispatcher that calls it.
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SolverWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    Vector3 gravity{0.0f, kDefaultGravity, 0.0f};
    std::array<std::uint32_t, 32> layerMasks{};
    bool layersChanged = false;
    unsigned nextId = 1;
    unsigned long long epoch = 1;  ///< Grows when bodies come or go, so colliders look for theirs again.

    std::vector<std::unique_ptr<ColliderBinding>> colliders;  ///< By id.
    std::vector<std::unique_ptr<BodyBinding>> bodies;
    std::vector<std::unique_ptr<WheelBinding>> wheels;
    std::vector<std::unique_ptr<JointBinding>> joints;
    std::map<std::pair<unsigned, unsigned>, PairState> pairs;

    // ---- who is who ----
    static OwnerKind KindOf(const btCollisionObject* object) { return static_cast<OwnerKind>(object->getUserIndex()); }
    /// The collider of a solver object; for a body, the compound child with that index.
    static ColliderBinding* Resolve(const btCollisionObject* object, int childIndex);
    static BodyBinding* BodyOf(const btCollisionObject* object);
    static int LayerOf(const btCollisionObject* object);
    bool LayersMeet(int a, int b) const { return (layerMasks[a & 31] >> (b & 31) & 1u) != 0; }
    bool MayMeet(const btCollisionObject* a, const btCollisionObject* b) const;

    // ---- keeping the solver in step with the scene ----
    void Sync();
    void RefilterAll();
    void SyncBodyPoses();
    void ApplyMoves();
    void SyncColliders();
    void PrepareMeshShapes();
    void Place(ColliderBinding& binding, BodyBinding* body);
    void TakeOut(ColliderBinding& binding);
    void BuildShape(ColliderBinding& binding, const Vector3& scale);
    void UpdateChildPose(ColliderBinding& binding);
    void Rebuild(BodyBinding& body);
    void ApplySettings(BodyBinding& body);
    void BuildJoints(float dt);
    void DropJoints(BodyBinding& body);
    btTransform BodyFrame(const BodyBinding& body) const;

    // ---- one step ----
    void Step(float dt);
    void ApplyDamping(float dt);
    void StepWheels(float dt);
    void WriteBack();
    void ClampFastBodies();
    void CheckJoints();
    std::map<std::pair<unsigned, unsigned>, ContactRecord> GatherContacts();
    void SweepTriggers(std::map<std::pair<unsigned, unsigned>, ContactRecord>& current);
    void Dispatch(std::map<std::pair<unsigned, unsigned>, ContactRecord>& current);
    void ForgetPairs(unsigned id);
};

}  // namespace skarveld
