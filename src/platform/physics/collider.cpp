/*
 * Holds the settings of the collider kinds and hands them to the physics world as plain shape
 * descriptions. Enabling a collider adds it to the engine's world; disabling or destroying it
 * takes it out. Setters store the new value and call ShapeChanged, which notifies the world only
 * while the collider is in one, and Shape reports the values held at the moment it is called.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/physics/physics_world.h"

namespace skarveld {

namespace {
// NaN, infinities and negative values all give 0.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
Vector3 NonNegative(const Vector3& v) { return {NonNegative(v.x), NonNegative(v.y), NonNegative(v.z)}; }
}  // namespace

Collider::~Collider() {
    if (world_ != nullptr) world_->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Collider::OnDisable() {
    if (world_ != nullptr) world_->Remove(*this);
}

void Collider::ShapeChanged() {
    if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    // A centre with a non-finite part is refused whole and the old one stays.
    if (!IsFinite(center)) return;
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_.friction = NonNegative(material.friction);
    // 1.7 becomes 1, yet infinity becomes 0, since NonNegative runs before the clamp.
    material_.bounciness = Mathf::Clamp01(NonNegative(material.bounciness));
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = NonNegative(size);
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = size_;
    return shape;
}

void SphereCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius_;
    return shape;
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = NonNegative(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = Mathf::Clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius_;
    // The stored height stays as set; only the shape grows to hold both round ends: radius 0.5
    // with height 0.4 gives 1.0.
    shape.height = std::max(height_, 2.0f * radius_);
    shape.direction = direction_;
    return shape;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = convex_ ? ColliderShape::Kind::Convex : ColliderShape::Kind::Mesh;
    // Points into this collider's own lists, so the shape must not be used after the collider is
    // gone, and a later SetMesh changes what it shows.
    shape.vertices = &vertices_;
    shape.triangles = &triangles_;
    return shape;
}

}  // namespace skarveld
