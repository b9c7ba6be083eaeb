#pragma once
/// A scene: the objects loaded together from one scene builder, with their container.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/async_operation.h"
#include "platform/scene/container.h"
#include "platform/scene/object.h"

namespace skarveld {

class Engine;
class Scene;

/// Builds a scene's objects; the engine activates them afterwards.
using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

class Scene final : public Trackable {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene() override;

    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }
    /// True once the scene has been activated (installed, injected, its creation steps run).
    bool IsActivated() const { return activated_; }

    /// A new object at the root or under a parent of this scene.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    std::vector<Object*> RootObjects() const;
    /// The first object with the name, at any depth; active ones only unless asked.
    Object* Find(std::string_view name, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Object* root : RootObjects()) {
            for (T* component : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(component);
        }
        return found;
    }

    Container& GetContainer() { return container_; }

private:
    friend class Engine;
    friend class Object;
    friend class SceneManager;

    void Adopt(std::unique_ptr<Object> object);
    std::unique_ptr<Object> Release(Object& object);
    void DestroyAll();

    Engine* engine_;
    int buildIndex_;
    std::string name_;
    bool activated_ = false;
    bool hasInstaller_ = false;
    std::vector<std::unique_ptr<Object>> objects_;  ///< Every object of the scene, in creation order.
    Container container_;
};

/// Loads and unloads scenes by build index.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const;

    /// Starts a load; the scene is built in a later frame and activates when allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// The same load with activation allowed.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Builds and activates a scene now (tests and the first scene of a run).
    Scene& LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(Scene& scene);

    /// The scene that new objects go to: the latest one loaded in single mode.
    Scene* ActiveScene() const;
    std::vector<Scene*> LoadedScenes() const;
    Scene* SceneAt(int buildIndex) const;

    /// Advances pending loads; the frame loop calls it once a frame.
    void Update();
    /// Whether a load is under way: asked for and not activated yet.
    bool Loading() const { return !pending_.empty(); }
    void UnloadAll();

private:
    struct Pending {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> built;
        int framesWaited = 0;
    };
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::unique_ptr<Scene> Build(int buildIndex);
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);

    Engine& engine_;
    std::map<int, Entry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    Scene* active_ = nullptr;
};

}  // namespace skarveld
