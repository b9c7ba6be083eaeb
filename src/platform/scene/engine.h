#pragma once
/// The engine: it owns the scenes, clocks, seeded random source, tasks and devices, and runs the
/// frame loop. `main` or a test creates it, and nothing outlives it.
///
/// One frame: input and posted work; then 0 or more physics steps of 0.02 s (each: the components'
/// physics step, the simulation, the contacts); then the frame step, timers and tasks; then the late
/// step; then drawing, with bodies interpolated. Frame time is capped at 0.25 s and multiplied by the
/// time scale; at scale 0 no physics step runs, and frames still do.

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/task.h"
#include "platform/scene/type_key.h"
#include "platform/system/random.h"
#include "platform/system/settings.h"

namespace skarveld {

/// The clocks of the current frame.
struct TimeState {
    static constexpr float kFixedDeltaTime = 0.02f;    // s, one physics step
    static constexpr float kMaximumDeltaTime = 0.25f;  // s, longest frame that counts

    float deltaTime = 0.0f;  ///< Scaled; within a physics step, the step's length.
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    float timeScale = 1.0f;
    double time = 0.0;          ///< Scaled seconds since start.
    double unscaledTime = 0.0;  ///< Real seconds since start (frame times added up).
    double fixedTime = 0.0;
    unsigned long long frameCount = 0;
    unsigned long long physicsStepCount = 0;
    bool inFixedStep = false;
    /// How far drawing is between the last two physics steps, 0..1.
    float interpolation = 0.0f;
};

enum class LoadingPriority { Low, BelowNormal, Normal, High };

/// The application services: frame rate, collector mode, loading priority, reachability, language.
struct ApplicationState {
    std::filesystem::path dataFolder;
    /// Files that the build makes for the game (voice clips and the like): "content" beside the binary.
    std::filesystem::path contentFolder;
    int targetFrameRate = 60;  ///< Frames a second; 0 or less runs unthrottled.
    LoadingPriority backgroundLoadingPriority = LoadingPriority::Normal;
    bool garbageCollectionEnabled = true;
    bool physicsAutoSimulation = true;  ///< Off: physics steps no longer simulate.
    bool headless = false;
    bool focused = true;
    bool paused = false;
    std::string systemLanguage = "en";  ///< The language code of the user's locale ("tr", "pt", …).
};

/// A device or service that takes part in the frame loop (input, physics, drawing, sound).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame: read devices.
    virtual void BeforeFrame() {}
    /// One physics step after the components' step: simulate and report contacts.
    virtual void PhysicsStep(float dt) { (void)dt; }
    /// After the late step: draw or play.
    virtual void Present(float interpolation) { (void)interpolation; }
    /// A scene is about to be destroyed.
    virtual void SceneUnloading(Scene& scene) { (void)scene; }
};

struct EngineOptions {
    std::uint64_t seed = 1;
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    bool headless = true;
    Settings settings;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TimeState& Time() { return time_; }
    const TimeState& Time() const { return time_; }
    Random& Rand() { return random_; }
    SceneManager& Scenes() { return scenes_; }
    Resources& Assets() { return resources_; }
    TaskScheduler& Tasks() { return tasks_; }
    ApplicationState& Application() { return application_; }
    const Settings& GetSettings() const { return settings_; }
    Settings& MutableSettings() { return settings_; }
    /// The network is reachable unless the settings say offline.
    bool InternetReachable() const { return !settings_.offline; }

    /// Adds a device or service; the engine owns it and calls it in the order added.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back({KeyOf<T>(), std::move(system)});
        return ref;
    }
    template <class T>
    T* System() const {
        for (const auto& entry : systems_) {
            if (entry.key == KeyOf<T>()) return static_cast<T*>(entry.system.get());
        }
        return nullptr;
    }

    /// Runs one frame of the given real length (seconds).
    void Tick(float realDeltaTime);

    /// Queues work for the start of the next frame; safe from any thread.
    void Post(std::function<void()> work);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// Sends the pause notice (losing or regaining focus) to every component.
    void NotifyPause(bool paused);
    /// Sends the quit notice to every component, once.
    void NotifyQuit();

    /// Builds a template's object tree in the active scene (or under a parent) and activates it
    /// with its components injected.
    Object& Instantiate(const Template& recipe, Object* parent = nullptr);
    Object& Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                        Object* parent = nullptr);
    /// Makes components added inside the scope wait; at its end they are injected and woken
    /// together in execution order.
    void BeginBatch();
    void EndBatch();

    /// The first active object with the name in any loaded scene.
    Object* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* scene : scenes_.LoadedScenes()) {
            auto found = scene->FindAll<T>(includeInactive);
            if (!found.empty()) return found.front();
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> all;
        for (Scene* scene : scenes_.LoadedScenes()) {
            for (T* component : scene->FindAll<T>(includeInactive)) all.push_back(component);
        }
        return all;
    }

    /// Calls a step of a component, logging what it throws with the object's name.
    template <class F>
    void Guard(Component& component, const char* step, F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            ReportError(component.GameObject().Name(), step, error.what());
        }
    }
    void ReportError(const std::string& objectName, const char* step, const char* what);

    // ---- used by objects, components and scenes ----
    unsigned long long NextSequence() { return ++sequence_; }
    void Register(Component& component);
    void Bury(std::unique_ptr<Object> object);
    void Bury(std::unique_ptr<Component> component);
    void Bury(std::unique_ptr<Scene> scene);
    bool Batching() const { return batchDepth_ > 0; }
    void AddToBatch(Component& component) { batch_.push_back(&component); }
    /// Injects and wakes a component whose scene is live.
    void Introduce(Component& component);
    /// Runs the creation and enable steps where the object is active and they are due.
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void NotifySceneUnloading(Scene& scene);
    Container* MainContainer() const { return mainContainer_; }
    void SetMainContainer(Container* container) { mainContainer_ = container; }

    struct Timer {
        Component* owner;
        std::weak_ptr<bool> token;
        std::string key;
        std::function<void()> call;
        double due;
        float interval;  ///< Below 0: once.
        unsigned long long order;
    };
    void AddTimer(Timer timer) { timers_.push_back(std::move(timer)); }
    std::vector<Timer>& Timers() { return timers_; }

private:
    template <class F>
    void ForEachRunning(unsigned skipBit, F&& call);
    void MergePending();
    void StartPending();
    void RunTimers();
    void DrainPosted();
    void FreeGraveyard();
    void PhysicsStep();

    struct SystemEntry {
        TypeKey key;
        std::unique_ptr<EngineSystem> system;
    };

    TimeState time_;
    Random random_;
    ApplicationState application_;
    Settings settings_;
    Resources resources_;
    TaskScheduler tasks_;
    std::vector<SystemEntry> systems_;
    SceneManager scenes_;

    std::vector<Component*> ordered_;   ///< By execution order, then scene order.
    std::vector<Component*> incoming_;  ///< Registered since the last merge.
    /// For the frame, physics and late steps: ordered_ without the components whose step showed itself
    /// empty, in the same order. Newcomers are merged in as into ordered_; a pass thins its own list.
    std::array<std::vector<Component*>, 3> running_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> starting_;  ///< the spare buffer of unstarted_
    std::vector<Timer> timers_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    unsigned long long sequence_ = 0;
    double physicsAccumulator_ = 0.0;
    Container* mainContainer_ = nullptr;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    std::vector<std::unique_ptr<Object>> buriedObjects_;
    std::vector<std::unique_ptr<Component>> buriedComponents_;
    std::vector<std::unique_ptr<Scene>> buriedScenes_;

    bool quitRequested_ = false;
    bool quitNotified_ = false;
};

}  // namespace skarveld
