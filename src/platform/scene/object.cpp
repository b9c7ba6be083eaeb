/*
 * Keeps a tree of named objects with their components, carrying activity, destruction and pose
 * changes down the tree. A switch or re-parenting ends in RefreshActivity, which has the engine
 * wake or disable components where the effective state changed. Pose setters store local values
 * and mark the subtree dirty; world values are rebuilt from the parent chain when next read.
 * Component steps may call back into the tree, so state flags are set before those calls and
 * checked again after them. Destroyed objects are handed to the engine's graveyard, not deleted on
 * the spot.
 */
#include "platform/scene/object.h"

#include <algorithm>
#include <array>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace skarveld {

namespace {
/// A copy of a list that steps may change while it is walked. Short lists, which are nearly all of
/// them, stay on the stack, so that switching an object on or off allocates nothing.
template <class T, std::size_t kInline = 16>
class Snapshot {
public:
    // The pick function turns each stored item into the value kept, so a list of unique_ptr can be
    // copied as plain pointers without touching ownership.
    template <class Range, class Pick>
    Snapshot(const Range& range, Pick pick) : size_(range.size()) {
        // With the default limit, 16 items fit inline and a 17th sends the whole list to the heap;
        // a list is never split between the two stores.
        if (size_ > kInline) spill_.reserve(size_);
        std::size_t i = 0;
        for (const auto& item : range) {
            if (size_ > kInline) {
                spill_.push_back(pick(item));
            } else {
                inline_[i++] = pick(item);
            }
        }
    }
    const T* begin() const { return size_ > kInline ? spill_.data() : inline_.data(); }
    const T* end() const { return begin() + size_; }

private:
    std::size_t size_;
    std::array<T, kInline> inline_{};
    std::vector<T> spill_;
};

Component* Owned(const std::unique_ptr<Component>& component) { return component.get(); }
Object* Same(Object* object) { return object; }
}  // namespace

// The sequence number comes from the engine's counter, which Attach also uses, so objects and
// components share one creation order.
Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    sequence_ = scene.GetEngine().NextSequence();
}

Object::~Object() {
    Expire();
    components_.clear();
}

Engine& Object::GetEngine() const { return scene_->GetEngine(); }

bool Object::IsGone(const Component& component) { return component.IsDestroyed(); }

// ---- activity ----

void Object::SetActive(bool active) {
    // Compares the object's own switch, not its effective state: a child switched on under an
    // inactive parent remembers that and comes on with the parent.
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity(parent_ == nullptr || parent_->activeInHierarchy_);
}

void Object::RefreshActivity(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend on this object only through its effective state, so when that is unchanged
    // the whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    // Set before any component runs, so that steps see the new state and a nested SetActive
    // compares against it.
    activeInHierarchy_ = now;
    Engine& engine = GetEngine();
    // Steps may add or remove components, so walk a copy.
    for (Component* component : Snapshot<Component*>(components_, Owned)) {
        if (component->IsDestroyed()) continue;
        if (now) {
            engine.Wake(*component);
        } else {
            engine.Disable(*component);
        }
        // The nested call has already brought the components and children to the newer state;
        // going on here would apply the outdated one over it.
        if (activeInHierarchy_ != now || destroyed_) return;  // a step changed it again
    }
    for (Object* child : Snapshot<Object*>(children_, Same)) {
        if (!child->destroyed_) child->RefreshActivity(activeInHierarchy_);
    }
}

// Tears down the subtree first, while the parent link still stands, then unlinks from the parent
// and passes ownership from the scene to the engine. A second call does nothing.
void Object::Destroy() {
    if (destroyed_) return;
    DestroyTree();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    GetEngine().Bury(scene_->Release(*this));
}

void Object::DestroyTree() {
    // Set first, so a Destroy or SetActive on this object from one of the steps below returns at
    // once.
    destroyed_ = true;
    Engine& engine = GetEngine();
    for (auto& component : components_) {
        if (component->IsDestroyed()) continue;
        engine.Disable(*component);
        // A component that never awoke gets no destroy step. The others are disabled first and
        // marked destroyed only afterwards, so during OnDestroy the component does not yet count
        // as destroyed.
        if (component->HasAwoken()) engine.Guard(*component, "destroy", [&] { component->OnDestroy(); });
        component->destroyed_ = true;
        component->Expire();
    }
    Expire();
    // A child's destroy step may destroy a sibling, which erases it from children_; the copy keeps
    // this walk valid, and the check below skips that sibling.
    std::vector<Object*> children = children_;
    for (Object* child : children) {
        if (child->destroyed_) continue;
        child->DestroyTree();
        child->parent_ = nullptr;
        engine.Bury(scene_->Release(*child));
    }
    children_.clear();
}

// ---- hierarchy ----

void Object::SetParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this || destroyed_) return;
    // IsChildOf climbs from the proposed parent to its root; finding this object there means the
    // new link would close a ring, and every walk up the parents would then be endless.
    if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a loop
    // The world pose is read before the links change, because all three values are worked out
    // through the old parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
        // Ownership moves with the object: the old scene must release it while scene_ still points
        // there. Detaching to no parent leaves it in its present scene.
        if (&parent->GetScene() != scene_) {
            // An object follows its new parent into that scene.
            std::unique_ptr<Object> owned = scene_->Release(*this);
            scene_ = &parent->GetScene();
            scene_->Adopt(std::move(owned));
        }
    }
    if (keepWorldPose) {
        Object* p = parent_;
        Quaternion parentRotation = p != nullptr ? p->Rotation() : Identity();
        localPosition_ = p != nullptr ? p->InverseTransformPoint(position) : position;
        // World rotation is parent times local, so the parent's inverse goes on the left to get
        // local back.
        localRotation_ = glm::normalize(Inverse(parentRotation) * rotation);
        Vector3 parentScale = p != nullptr ? p->LossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale of
        // nearly 0 no local value could restore it, so the world scale is kept as the local one.
        auto divide = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
        localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
    }
    // Needed even when the local values stay as they were, since the same local pose under another
    // parent is another world pose.
    MarkPoseChanged();
    // The new parent may differ in activity from the old one, so the move itself can wake or
    // disable components.
    RefreshActivity(parent_ == nullptr || parent_->activeInHierarchy_);
}

Object* Object::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

int Object::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after this object is taken out: in A, B, C, moving A to 2 gives B, C,
// A. Values out of range go to the nearest end, and an object without a parent is left alone.
void Object::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Walks one level per path part: "arm/hand" looks for "arm" among the direct children, then "hand"
// among that one's. The first match wins, inactive objects count, a missing part gives null and an
// empty path gives this object.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* child : at->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

// Depth first, starting with this object, so a match deep under the first child comes before the
// second child itself.
Object* Object::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (Object* child : children_) {
        if (Object* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

// An object counts as a child of itself.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

// ---- transform ----

void Object::MarkPoseChanged() {
    // No early exit when already dirty: the version must rise for each change, in every descendant
    // too, even if nobody read the pose in between.
    worldDirty_ = true;
    ++poseVersion_;
    for (Object* child : children_) child->MarkPoseChanged();
}

// Reading the parent refreshes it first, so the rebuild climbs as far as the nearest clean
// ancestor. A clean object therefore has clean ancestors.
void Object::UpdateWorldCache() const {
    if (!worldDirty_) return;
    Matrix4 local = Trs(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        localToWorld_ = parent_->LocalToWorld() * local;
        // The rotation is kept beside the matrix because the matrix also holds scale, and it is
        // normalized so rounding does not build up down the chain.
        worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

const Matrix4& Object::LocalToWorld() const {
    UpdateWorldCache();
    return localToWorld_;
}

Matrix4 Object::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Object::LocalEulerAngles() const { return skarveld::EulerAngles(localRotation_); }

void Object::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkPoseChanged();
}

void Object::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkPoseChanged();
}

void Object::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(skarveld::Euler(degrees)); }

void Object::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkPoseChanged();
}

Vector3 Object::Position() const { return Vector3(LocalToWorld()[3]); }

Quaternion Object::Rotation() const {
    UpdateWorldCache();
    return worldRotation_;
}

Vector3 Object::EulerAngles() const { return skarveld::EulerAngles(Rotation()); }

// Multiplies scales axis by axis up the chain and ignores rotation: local 2 under a parent of 3
// gives 6.
Vector3 Object::LossyScale() const {
    Vector3 scale = localScale_;
    for (const Object* p = parent_; p != nullptr; p = p->parent_) scale *= p->localScale_;
    return scale;
}

void Object::SetPosition(const Vector3& position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    MarkPoseChanged();
}

void Object::SetRotation(const Quaternion& rotation) {
    Quaternion parentRotation = parent_ != nullptr ? parent_->Rotation() : Identity();
    localRotation_ = glm::normalize(Inverse(parentRotation) * glm::normalize(rotation));
    MarkPoseChanged();
}

void Object::SetEulerAngles(const Vector3& degrees) { SetRotation(skarveld::Euler(degrees)); }

void Object::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Object::Forward() const { return Rotation() * Vec3::Forward; }
Vector3 Object::Right() const { return Rotation() * Vec3::Right; }
Vector3 Object::Up() const { return Rotation() * Vec3::Up; }

void Object::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 direction = worldPoint - Position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation stays.
    if (SqrMagnitude(direction) < 1e-10f) return;
    SetRotation(LookRotation(direction, up));
}

// Multiplying on the right turns about the object's own axes; RotateAround multiplies on the left,
// which turns about world axes.
void Object::Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * skarveld::Euler(degrees)); }

void Object::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back: at (2, 0, 0), half a turn about
    // the y axis through the origin gives (-2, 0, 0).
    Vector3 position = point + turn * (Position() - point);
    SetPositionAndRotation(position, turn * Rotation());
}

void Object::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is rotated but not scaled, so its length is in world units.
    SetPosition(Position() + (inWorldSpace ? delta : Rotation() * delta));
}

Vector3 Object::TransformPoint(const Vector3& local) const { return skarveld::TransformPoint(LocalToWorld(), local); }

Vector3 Object::InverseTransformPoint(const Vector3& world) const {
    // Undo translation, rotation and scale one by one, so a zero scale gives no NaN.
    Vector3 offset = Inverse(Rotation()) * (world - Position());
    Vector3 scale = LossyScale();
    // An axis scaled to nearly 0 gives 0; otherwise an offset of 6 at scale 2 gives 3.
    auto divide = [](float a, float b) { return std::fabs(b) < 1e-8f ? 0.0f : a / b; };
    return {divide(offset.x, scale.x), divide(offset.y, scale.y), divide(offset.z, scale.z)};
}

Vector3 Object::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Object::InverseTransformDirection(const Vector3& world) const { return Inverse(Rotation()) * world; }

// ---- components ----

void Object::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below empties the pointer; the component itself stays where it is in
    // memory.
    Component& added = *component;
    added.object_ = this;
    added.sequence_ = GetEngine().NextSequence();
    components_.push_back(std::move(component));
    Engine& engine = GetEngine();
    engine.Register(added);
    if (!scene_->IsActivated()) return;  // the scene's activation introduces it
    if (engine.Batching()) {
        engine.AddToBatch(added);
    } else {
        engine.Introduce(added);
    }
}

// ---- messages ----

void Object::SendMessage(std::string_view message) {
    // An inactive object drops the message. BroadcastMessage makes the same test at each level, so
    // an inactive child cuts off its whole subtree.
    if (!activeInHierarchy_) return;
    for (Component* component : Snapshot<Component*>(components_, Owned)) {
        if (!component->IsDestroyed()) {
            // Guard logs a standard exception thrown by one handler, and the remaining components
            // still get the message.
            GetEngine().Guard(*component, "message", [&] { component->HandleMessage(message); });
        }
    }
}

void Object::BroadcastMessage(std::string_view message) {
    if (!activeInHierarchy_) return;
    SendMessage(message);
    for (Object* child : Snapshot<Object*>(children_, Same)) {
        if (!child->destroyed_) child->BroadcastMessage(message);
    }
}

}  // namespace skarveld
