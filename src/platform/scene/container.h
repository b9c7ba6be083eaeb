#pragma once
/// The dependency-injection container of a scene.
///
/// An installer binds existing objects as single instances, single instances that the container
/// builds itself on first request, and identified pools. The container then fills every
/// `Injected<T>` field of the scene's components, inactive ones included, before any creation step;
/// objects made later in the scene are filled when they are made.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/scene/ref.h"
#include "platform/scene/type_key.h"

namespace skarveld {

class Component;

class Container {
public:
    explicit Container(Container* parent = nullptr) : parent_(parent) {}

    /// Binds an existing object as the single T.
    template <class T>
    void BindInstance(T& instance) {
        Binding binding;
        binding.target = static_cast<void*>(&instance);
        if constexpr (std::is_base_of_v<Trackable, T>) {
            binding.token = static_cast<const Trackable&>(instance).LifeToken();
            binding.tracked = true;
        }
        bindings_[KeyOf<T>()] = std::move(binding);
    }

    /// Binds a single T that the container builds on first request; the builder receives the
    /// container, to resolve what the constructor needs.
    template <class T>
    void BindSingle(std::function<std::unique_ptr<T>(Container&)> build) {
        Binding binding;
        binding.build = [this, build = std::move(build)]() -> std::shared_ptr<void> {
            return std::shared_ptr<T>(build(*this));
        };
        bindings_[KeyOf<T>()] = std::move(binding);
    }

    /// The bound T, building it if need be; nullptr when nothing binds T here or in the parent.
    template <class T>
    T* Resolve() {
        return static_cast<T*>(ResolveErased(KeyOf<T>()));
    }
    bool IsBound(TypeKey key) const;

    /// Binds an identified pool (any type; pools are looked up by type and id).
    template <class Pool>
    void BindPool(const std::string& id, std::shared_ptr<Pool> pool) {
        pools_[{KeyOf<Pool>(), id}] = std::move(pool);
    }
    /// The pool of that type and id, or nullptr.
    template <class Pool>
    Pool* ResolvePool(const std::string& id) {
        auto it = pools_.find({KeyOf<Pool>(), id});
        if (it != pools_.end()) return static_cast<Pool*>(it->second.get());
        return parent_ != nullptr ? parent_->ResolvePool<Pool>(id) : nullptr;
    }

    /// Fills the component's injected fields.
    void Inject(Component& component);

    void SetParent(Container* parent) { parent_ = parent; }
    bool IsParent(const Container* container) const { return parent_ == container; }
    /// Forgets every binding and pool (the scene is going).
    void Clear();

private:
    struct Binding {
        void* target = nullptr;
        std::weak_ptr<bool> token;
        bool tracked = false;
        std::function<std::shared_ptr<void>()> build;
        std::shared_ptr<void> built;
    };
    Binding* FindBinding(TypeKey key);
    void* ResolveErased(TypeKey key);

    Container* parent_;
    std::map<TypeKey, Binding> bindings_;
    std::map<std::pair<TypeKey, std::string>, std::shared_ptr<void>> pools_;
};

/// A scene component that binds the scene's collaborators; the container calls it once when its
/// scene activates, before injection.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace skarveld
