#pragma once
/// A scene object: a named node with a transform, a tag, a layer and components.
///
/// Objects are made by `Scene::CreateObject` or by instantiating a `Template`, and are owned by their
/// scene. Re-parenting keeps the world pose unless asked otherwise. Destroying an object destroys its
/// children and components; `Ref`s to any of them then read empty.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/ref.h"

namespace skarveld {

class Component;
class Engine;
class Scene;

class Object final : public Trackable {
public:
    Object(Scene& scene, std::string name);
    ~Object() override;

    // ---- identity ----
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0..31; the physics layer matrix decides which layers meet.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    Scene& GetScene() const { return *scene_; }
    Engine& GetEngine() const;
    /// The creation sequence number: scene order for equal execution orders.
    unsigned long long Sequence() const { return sequence_; }

    // ---- activity ----
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs the creation step of components that never ran it, then their enable step;
    /// deactivating runs the disable steps. Components under a scene that is still loading wait.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    /// Destroys the object, its children and its components now.
    void Destroy();

    // ---- hierarchy ----
    Object* Parent() const { return parent_; }
    /// Moves the object under another (or to the root); keeps the world pose unless told not to.
    void SetParent(Object* parent, bool keepWorldPose = true);
    const std::vector<Object*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int index) const;
    /// The position among its siblings.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Finds a descendant by a path of names separated by '/' ("Body/Wheels/FL").
    Object* Find(std::string_view path) const;
    /// Finds a descendant with the name at any depth (itself included).
    Object* FindDeep(std::string_view name);
    bool IsChildOf(const Object& ancestor) const;

    // ---- transform, local ----
    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalScale(const Vector3& scale);

    // ---- transform, world ----
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    /// The product of the scales up the hierarchy (ignores shear).
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    /// Turns the object so that its forward points at a world point (no change when it is there).
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::Up);
    /// Rotates by Euler angles about the local axes.
    void Rotate(const Vector3& degrees);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& delta, bool inWorldSpace = false);

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    /// Grows by one each time the world pose of this object changes (its own or an ancestor's), so
    /// that physics and drawing can tell a written transform from one they wrote themselves.
    unsigned long long PoseVersion() const { return poseVersion_; }

    // ---- components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get()); found != nullptr && !IsGone(*component)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !IsGone(*component))
                found.push_back(match);
        }
        return found;
    }
    /// Searches itself and then its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Object* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* at = this; at != nullptr; at = at->parent_) {
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // ---- messages ----
    /// Calls the handlers of that name on this object's components.
    void SendMessage(std::string_view message);
    /// Calls the handlers of that name on this object and all its active descendants.
    void BroadcastMessage(std::string_view message);

private:
    friend class Component;
    friend class Scene;
    friend class Engine;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* component : GetComponents<T>()) found.push_back(component);
        for (Object* child : children_) child->CollectInChildren(found, includeInactive);
    }
    static bool IsGone(const Component& component);
    void Attach(std::unique_ptr<Component> component);
    void MarkPoseChanged();
    void UpdateWorldCache() const;
    void RefreshActivity(bool parentActive);
    void DestroyTree();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    unsigned long long sequence_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;

    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = Identity();
    Vector3 localScale_{1.0f};
    mutable bool worldDirty_ = true;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_ = Identity();
    unsigned long long poseVersion_ = 1;
};

}  // namespace skarveld
