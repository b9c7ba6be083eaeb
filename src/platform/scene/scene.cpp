/*
 * Owns the objects of each scene and takes scenes from request to teardown. A queued load moves on
 * by one stage per Update: a first wait, the build, then activation once allowed. Activation lists
 * the scene as loaded, runs its installers, settles which container is the main one and gives all
 * components to the engine as one batch. LoadSceneNow uses the same build and activation without
 * the queue. Unloading detaches other containers from the scene before its objects are destroyed.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"

namespace skarveld {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)) {}

// Expiring here makes handles read empty before the objects and the container go; the base
// destructor would do it only after them.
Scene::~Scene() { Expire(); }

Object& Scene::CreateObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *object;
    objects_.push_back(std::move(object));
    // Passing false keeps the local transform, so the new object starts at its parent's pose.
    if (parent != nullptr) ref.SetParent(parent, false);
    return ref;
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> roots;
    for (const auto& object : objects_) {
        if (object->Parent() == nullptr && !object->IsDestroyed()) roots.push_back(object.get());
    }
    return roots;
}

Object* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || object->Name() != name) continue;
        if (includeInactive || object->ActiveInHierarchy()) return object.get();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<Object> object) { objects_.push_back(std::move(object)); }

// Hands ownership to the caller and keeps the order of the rest; nullptr when this scene does not
// own the object.
std::unique_ptr<Object> Scene::Release(Object& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& owned) { return owned.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::DestroyAll() {
    // The roots are a separate list, so destroying them may change `objects_` without upsetting
    // this loop. The container is cleared last, after the objects have gone.
    for (Object* root : RootObjects()) root->Destroy();
    container_.Clear();
}

// ---- scene manager ----

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    registry_[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) const { return registry_.count(buildIndex) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(buildIndex)) {
        operation->error = "no scene has the build index " + std::to_string(buildIndex);
        // A load that cannot start is finished at once with its error set and never enters the
        // queue, so callers must check `error` as well as `isDone`.
        operation->isDone = true;
        Log::Error("Cannot load the scene {}: {}", buildIndex, operation->error);
        return operation;
    }
    pending_.push_back({buildIndex, mode, operation, nullptr, 0});
    return operation;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { LoadSceneAsync(buildIndex, mode); }

Scene& SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    std::unique_ptr<Scene> scene = Build(buildIndex);
    Scene& ref = *scene;
    Activate(std::move(scene), mode);
    return ref;
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
    // Throws `std::out_of_range` for an unregistered index. LoadSceneNow lets that through, and
    // whatever a builder throws, while the loaded scenes are still untouched.
    const Entry& entry = registry_.at(buildIndex);
    auto scene = std::make_unique<Scene>(engine_, buildIndex, entry.name);
    entry.builder(*scene);
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    // The old scenes must go before the new one is listed, or UnloadAll would take it too.
    if (mode == LoadSceneMode::Single) UnloadAll();
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = &ref;

    // Install: every installer of the scene binds into its container.
    std::vector<Component*> all;
    // Components are gathered before any installer runs, so objects made by an installer cannot
    // disturb this walk; they are not part of the list either.
    for (const auto& object : ref.objects_) {
        for (const auto& component : object->Components()) all.push_back(component.get());
    }
    for (Component* component : all) {
        if (auto* installer = dynamic_cast<Installer*>(component)) {
            engine_.Guard(*component, "install", [&] { installer->InstallBindings(ref.container_); });
            ref.hasInstaller_ = true;
        }
    }
    if (ref.hasInstaller_) {
        // A scene with installers supplies the main container; one without them falls back on the
        // current main container as its parent.
        engine_.SetMainContainer(&ref.container_);
    } else if (engine_.MainContainer() != nullptr && engine_.MainContainer() != &ref.container_) {
        ref.container_.SetParent(engine_.MainContainer());
    }
    ref.activated_ = true;

    // Inject everything, inactive objects included, then wake in execution order.
    engine_.BeginBatch();
    for (Component* component : all) engine_.AddToBatch(*component);
    engine_.EndBatch();
}

void SceneManager::UnloadScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& owned) { return owned.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    // Off the list first, so lookups made during the teardown no longer find this scene.
    scenes_.erase(it);
    engine_.NotifySceneUnloading(*owned);
    if (engine_.MainContainer() == &owned->container_) engine_.SetMainContainer(nullptr);
    for (auto& other : scenes_) {
        // The container is about to be cleared and must not stay the parent of one that lives on.
        if (other->container_.IsParent(&owned->container_)) other->container_.SetParent(nullptr);
    }
    owned->DestroyAll();
    // The scene loaded earliest among those left takes over as the active one.
    if (active_ == owned.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    engine_.Bury(std::move(owned));
}

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
}

Scene* SceneManager::ActiveScene() const { return active_; }

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) loaded.push_back(scene.get());
    return loaded;
}

Scene* SceneManager::SceneAt(int buildIndex) const {
    for (const auto& scene : scenes_) {
        if (scene->BuildIndex() == buildIndex) return scene.get();
    }
    return nullptr;
}

void SceneManager::Update() {
    // Loads go one at a time, in the order asked: building takes a frame, activation waits until allowed.
    if (pending_.empty()) return;
    Pending& load = pending_.front();
    if (!load.built) {
        // The first call only reports 0.1, the second builds and reports 0.9, and the third
        // activates at the earliest. A load held back by `allowSceneActivation` also holds up
        // those queued behind it.
        if (load.framesWaited++ == 0) {
            load.operation->progress = 0.1f;
            return;
        }
        try {
            load.built = Build(load.buildIndex);
        } catch (const std::exception& error) {
            load.operation->error = error.what();
            load.operation->isDone = true;
            Log::Error("Cannot build the scene {}: {}", load.buildIndex, error.what());
            pending_.erase(pending_.begin());
            return;
        }
        load.operation->progress = 0.9f;
        return;
    }
    if (!load.operation->allowSceneActivation) return;
    // The entry leaves the queue before activation, so code woken by it can ask for another load
    // without moving this one in memory.
    Pending done = std::move(load);
    pending_.erase(pending_.begin());
    Activate(std::move(done.built), done.mode);
    done.operation->progress = 1.0f;
    done.operation->isDone = true;
}

}  // namespace skarveld
