#pragma once
/// Object templates and resources by path ("Cars/12", "Skins/3", "Boxes/SilverBox").
///
/// Content registers a maker for each path; the first load makes the resource and the cache keeps
/// it until `UnloadUnused` finds that nothing else holds it. A template is a recipe that builds an
/// object tree; instantiating it goes through the engine, so that its components are injected.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/type_key.h"

namespace skarveld {

class Object;

/// A recipe for an object tree: `build` fills the new root object.
struct Template {
    std::string name;
    std::function<void(Object& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

class Resources {
public:
    void RegisterTemplate(const std::string& path, Template recipe);
    /// The template at the path, or nullptr.
    const Template* FindTemplate(const std::string& path) const;

    template <class T>
    void Register(const std::string& path, std::function<std::shared_ptr<T>()> make) {
        makers_[Key{KeyOf<T>(), path}] = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
    }
    /// The resource at the path, made on first use; nullptr when no maker is registered there.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(Key{KeyOf<T>(), path}));
    }
    template <class T>
    bool Has(const std::string& path) const {
        return makers_.count(Key{KeyOf<T>(), path}) > 0;
    }
    /// Whether the resource at the path has been made and is held in the cache.
    template <class T>
    bool Cached(const std::string& path) const {
        return cache_.count(Key{KeyOf<T>(), path}) > 0;
    }
    /// Puts a resource made elsewhere (say, on a worker thread) in the cache, as its maker would have.
    template <class T>
    void Put(const std::string& path, std::shared_ptr<T> made) {
        if (made) cache_[Key{KeyOf<T>(), path}] = std::move(made);
    }
    /// Drops every cached resource that nothing outside the cache holds.
    void UnloadUnused();
    std::size_t CachedCount() const { return cache_.size(); }

private:
    struct Key {
        TypeKey type;
        std::string path;
        bool operator<(const Key& other) const {
            return type != other.type ? std::less<TypeKey>()(type, other.type) : path < other.path;
        }
    };
    std::shared_ptr<void> LoadErased(const Key& key);

    std::map<std::string, Template> templates_;
    std::map<Key, std::function<std::shared_ptr<void>()>> makers_;
    std::map<Key, std::shared_ptr<void>> cache_;
};

}  // namespace skarveld
