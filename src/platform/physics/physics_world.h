#pragma once
/// The physics world: it simulates the rigid bodies in steps of 0.02 s, reports contacts, answers rays,
/// sphere casts and overlaps, and keeps the layer matrix.
///
/// Each step first takes in the transforms that others wrote (a written transform moves its body), then
/// applies damping, wheel forces and the solver, writes the poses back and dispatches the contacts:
/// enter, stay (every step) and exit go to the collider's own object and to the object of the rigid
/// body that it belongs to. Triggers also sense other triggers and kinematic bodies, as long as one side
/// has a rigid body; solid colliders report collisions when at least one side is a dynamic body.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/scene/engine.h"

namespace skarveld {

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kDefaultGravity = -9.81f;  // m/s², along y

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's world, added on first use.
    static PhysicsWorld& Of(Engine& engine);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // ---- the layer matrix ----
    /// Whether objects on the two layers (0..31) meet; every pair meets by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// The mask of the layers that a layer meets.
    std::uint32_t LayerCollisionMask(int layer) const;

    // ---- queries ----
    /// The closest hit along a ray. A zero direction or a distance of 0 hits nothing.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Every hit along a ray, nearest first; one per collider.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// The first collider that a sphere swept along the ray touches; the colliders of `passThrough` (a
    /// body that casts from inside itself, such as a camera's own car) are not seen.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                                         const Rigidbody* passThrough = nullptr);
    /// The colliders that touch or lie in a sphere, in the order they were switched on.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    /// Takes in the transforms written since the last step now, so that queries see them.
    void SyncTransforms();

    /// The world matrix to draw an object with: under an interpolating body it follows the body's render
    /// pose, else it is the object's own.
    static Matrix4 RenderMatrix(const Object& object);

    // ---- EngineSystem ----
    void PhysicsStep(float dt) override;
    void Present(float interpolation) override;

    // ---- used by the components ----
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    /// A collider's shape, trigger switch or material changed.
    void ColliderChanged(Collider& collider);
    /// A body's mass, centre, switches or constraints changed.
    void BodyChanged(Rigidbody& body);
    void JointChanged(Joint& joint);

    struct Impl;
    Impl& Internals() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace skarveld
