#pragma once
/// A solid or trigger volume on a scene object.
///
/// A collider on an object with a rigid body, or on any descendant of one, belongs to that body and moves
/// with it; solid colliders of one body form one compound shape and meet others with the body object's
/// layer. A collider under no body is static. A trigger collides with nothing and reports overlaps to
/// the trigger steps instead. Switching a collider off forgets its overlaps without an exit; switching it
/// on gives fresh enters.

#include <cstdint>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

namespace skarveld {

class PhysicsWorld;
struct ColliderBinding;

/// The shape that a collider asks the physics world to build, in the collider's own unscaled units.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh, Convex };
    Kind kind = Kind::Box;
    Vector3 size{1.0f};                              ///< Box edges, m.
    float radius = 0.5f;                             ///< Sphere and capsule, m.
    float height = 2.0f;                             ///< Capsule from end to end, m.
    int direction = 1;                               ///< Capsule axis: 0 x, 1 y, 2 z.
    const std::vector<Vector3>* vertices = nullptr;  ///< Mesh and convex.
    const std::vector<int>* triangles = nullptr;     ///< Mesh: three vertex indices per triangle.
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// The shape's centre in the object's local space.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    const PhysicMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    /// The rigid body this collider belongs to, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const { return attachedBody_; }

    virtual ColliderShape Shape() const = 0;

protected:
    /// Tells the world to rebuild the shape before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    PhysicMaterial material_;
    PhysicsWorld* world_ = nullptr;
    ColliderBinding* binding_ = nullptr;
    Rigidbody* attachedBody_ = nullptr;
};

/// A box of the given edge lengths.
class BoxCollider final : public Collider {
public:
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);
    ColliderShape Shape() const override;

private:
    Vector3 size_{1.0f};
};

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
};

/// A capsule: a cylinder with round ends along one local axis.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// From end to end, m; never shorter than the two round ends.
    float Height() const { return height_; }
    void SetHeight(float height);
    /// 0 x, 1 y, 2 z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

/// A triangle mesh for static scenery, or with the convex switch the hull of its vertices, which also
/// suits a moving body.
class MeshCollider final : public Collider {
public:
    /// Three vertex indices per triangle; indices out of range are dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);
    ColliderShape Shape() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace skarveld
