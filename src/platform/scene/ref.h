#pragma once
/// Weak handles to scene objects and components.
///
/// A `Ref<T>` reads empty once its target is destroyed, and using an empty one throws
/// `EmptyRefError`. The frame loop catches that, logs it with the object's name and goes on, so a
/// stale reference costs a log line and never memory safety.

#include <memory>
#include <stdexcept>
#include <string>

namespace skarveld {

/// Thrown on use of a `Ref` or injected field that has no live target.
class EmptyRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Base of everything a `Ref` can point at: it owns the token that tells whether it still lives.
class Trackable {
public:
    Trackable() : alive_(std::make_shared<bool>(true)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *alive_ = false; }

    /// The token a weak handle watches.
    std::weak_ptr<bool> LifeToken() const { return alive_; }

protected:
    /// Makes every handle read empty ahead of the memory going away.
    void Expire() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

/// A weak handle to a `Trackable`. T may be incomplete where the handle is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: an empty handle reads naturally as nullptr
    Ref(T* target) {        // NOLINT: handles are made from plain pointers everywhere
        if (target != nullptr) {
            target_ = target;
            token_ = static_cast<const Trackable*>(target)->LifeToken();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: upcasts are implicit, as for pointers

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const {
        auto alive = token_.lock();
        return alive && *alive ? target_ : nullptr;
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    /// The target; throws `EmptyRefError` when there is none.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* target = Get();
        if (target == nullptr) throw EmptyRefError(target_ ? "use of a destroyed object" : "use of an empty reference");
        return target;
    }

    T* target_ = nullptr;
    std::weak_ptr<bool> token_;
};

}  // namespace skarveld
