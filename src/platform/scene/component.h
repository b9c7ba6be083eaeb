#pragma once
/// The base of every behaviour on a scene object.
///
/// The engine calls the `On…` steps: the creation step when the object first becomes active, then
/// the enable step; the start step before the first frame or physics step; each frame, each physics
/// step and late in each frame while active and enabled; contacts; pause and quit notices; and the
/// destroy step. Components run by execution order, then in scene order.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "platform/scene/type_key.h"

namespace skarveld {

class Collider;
struct Collision;
class Engine;
struct TimeState;

/// A field that the scene's container fills before the creation steps; see `Injected`.
struct InjectionSlot {
    TypeKey key = nullptr;
    void* target = nullptr;
    std::weak_ptr<bool> token;
    bool tracked = false;  ///< The target is a `Trackable` whose token tells whether it lives.

    void* Resolve() const {
        if (target == nullptr) return nullptr;
        if (!tracked) return target;
        auto alive = token.lock();
        return alive && *alive ? target : nullptr;
    }
};

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object& GameObject() const { return *object_; }
    const std::string& Name() const { return object_->Name(); }
    Engine& GetEngine() const { return object_->GetEngine(); }
    const TimeState& Time() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return awoken_; }
    bool IsDestroyed() const { return destroyed_; }
    /// Destroys this component alone, now.
    void Destroy();

    /// Lower runs first; the default is 0.
    virtual int ExecutionOrder() const { return 0; }
    /// Rises with every component attached: on one object, the order they were added in.
    unsigned long long Sequence() const { return sequence_; }

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

    // ---- steps the engine calls ----
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { skip_ |= kSkipUpdate; }
    virtual void OnFixedUpdate() { skip_ |= kSkipFixedUpdate; }
    virtual void OnLateUpdate() { skip_ |= kSkipLateUpdate; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {
        (void)other;
        skip_ |= kSkipTriggerEnter;
    }
    virtual void OnTriggerStay(Collider& other) {
        (void)other;
        skip_ |= kSkipTriggerStay;
    }
    virtual void OnTriggerExit(Collider& other) {
        (void)other;
        skip_ |= kSkipTriggerExit;
    }
    virtual void OnCollisionEnter(const Collision& collision) {
        (void)collision;
        skip_ |= kSkipCollisionEnter;
    }
    virtual void OnCollisionStay(const Collision& collision) {
        (void)collision;
        skip_ |= kSkipCollisionStay;
    }
    virtual void OnCollisionExit(const Collision& collision) {
        (void)collision;
        skip_ |= kSkipCollisionExit;
    }

    // ---- timers by operation, on scaled time ----
    template <class C>
    void Schedule(void (C::*method)(), float delay) {
        AddTimer(
            KeyOfMethod(method), [this, method] { (static_cast<C*>(this)->*method)(); }, delay, -1.0f);
    }
    /// Runs after `delay` and then every `interval` seconds.
    template <class C>
    void ScheduleRepeating(void (C::*method)(), float delay, float interval) {
        AddTimer(
            KeyOfMethod(method), [this, method] { (static_cast<C*>(this)->*method)(); }, delay, interval);
    }
    template <class C>
    void CancelSchedule(void (C::*method)()) {
        RemoveTimers(KeyOfMethod(method));
    }
    template <class C>
    bool IsScheduled(void (C::*method)()) const {
        return HasTimer(KeyOfMethod(method));
    }
    void CancelAllSchedules();

    // ---- tasks ----
    /// Starts a task that dies with this component.
    TaskHandle StartTask(Task task);
    /// Starts a task that dies with this component or when the source is cancelled.
    TaskHandle StartTask(Task task, CancellationSource& source);

    // ---- messages by name ----
    void Listen(std::string message, std::function<void()> handler);
    bool HandleMessage(std::string_view message);

    // Used by the container.
    const std::vector<InjectionSlot*>& InjectionSlots() const { return slots_; }
    void AddInjectionSlot(InjectionSlot* slot) { slots_.push_back(slot); }

    static constexpr unsigned kSkipUpdate = 1;
    static constexpr unsigned kSkipFixedUpdate = 2;
    static constexpr unsigned kSkipLateUpdate = 4;
    // The contact steps mark themselves the same way, so contacts go only to components that take them.
    static constexpr unsigned kSkipTriggerEnter = 8;
    static constexpr unsigned kSkipTriggerStay = 16;
    static constexpr unsigned kSkipTriggerExit = 32;
    static constexpr unsigned kSkipCollisionEnter = 64;
    static constexpr unsigned kSkipCollisionStay = 128;
    static constexpr unsigned kSkipCollisionExit = 256;
    unsigned SkipMask() const { return skip_; }

private:
    friend class Object;
    friend class Engine;

    using MethodKey = std::string;
    template <class M>
    static MethodKey KeyOfMethod(M method) {
        MethodKey key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void AddTimer(MethodKey key, std::function<void()> call, float delay, float interval);
    void RemoveTimers(const MethodKey& key);
    bool HasTimer(const MethodKey& key) const;

    Object* object_ = nullptr;
    unsigned long long sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool injected_ = false;       ///< The container has filled its fields.
    bool enabledCalled_ = false;  ///< The enable step ran and its disable step has not.
    bool destroyed_ = false;
    unsigned skip_ = 0;
    std::vector<InjectionSlot*> slots_;
    std::vector<std::pair<std::string, std::function<void()>>> listeners_;
};

/// A collaborator that the scene's container supplies: `Injected<GarageController> garage{this};`.
/// It reads empty when nothing is bound or the target is gone; using an empty one throws.
template <class T>
class Injected : private InjectionSlot {
public:
    explicit Injected(Component* owner) {
        key = KeyOf<T>();
        owner->AddInjectionSlot(this);
    }
    Injected(const Injected&) = delete;
    Injected& operator=(const Injected&) = delete;

    T* Get() const { return static_cast<T*>(Resolve()); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

private:
    T* Checked() const {
        T* found = Get();
        if (found == nullptr) throw EmptyRefError("an injected collaborator is missing");
        return found;
    }
};

}  // namespace skarveld
