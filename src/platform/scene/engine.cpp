/*
 * Runs the frame loop and takes components from registration to release. Register queues a
 * component, MergePending sorts it into the running lists, and StartPending gives it its start
 * step before its first update. Tick fixes the order of a frame: posted work, scenes, physics
 * steps, updates, timers, tasks, late updates, presentation, and last the release of what was
 * destroyed. The lists hold plain pointers, so destroyed components stay in the graveyard until
 * FreeGraveyard has taken them out of each list.
 */
#include "platform/scene/engine.h"

#include <malloc.h>

#include <algorithm>

#include "platform/system/log.h"

namespace skarveld {

namespace {
// Gives the one order used for both sorting and merging, so the lists being merged must already
// follow it. An execution order of -1 comes before 0 whatever the sequence numbers are.
bool RunsBefore(const Component* a, const Component* b) {
    int orderA = a->ExecutionOrder();
    int orderB = b->ExecutionOrder();
    if (orderA != orderB) return orderA < orderB;
    // Then by object and, on one object, in the order the components were added: never by address,
    // which differs from run to run and would make a seeded run play differently.
    return a->GameObject().Sequence() != b->GameObject().Sequence()
               ? a->GameObject().Sequence() < b->GameObject().Sequence()
               : a->Sequence() < b->Sequence();
}
}  // namespace

Engine::Engine(EngineOptions options) : random_(options.seed), settings_(std::move(options.settings)), scenes_(*this) {
    application_.dataFolder = std::move(options.dataFolder);
    application_.contentFolder = std::move(options.contentFolder);
    application_.headless = options.headless;
}

Engine::~Engine() {
    // Scenes go while the tasks, timers and systems still exist, and the graveyard is emptied
    // before those are dropped.
    scenes_.UnloadAll();
    FreeGraveyard();
    tasks_.CancelAll();
    timers_.clear();
    systems_.clear();
}

void Engine::ReportError(const std::string& objectName, const char* step, const char* what) {
    Log::Error("{} ({}): {}", objectName, step, what);
}

// ---- registration and life cycle ----

void Engine::Register(Component& component) { incoming_.push_back(&component); }

void Engine::Introduce(Component& component) {
    Container* container = &component.GameObject().GetScene().GetContainer();
    // Injection has to come first, because Wake turns away a component that is not marked as
    // injected.
    container->Inject(component);
    component.injected_ = true;
    Wake(component);
}

void Engine::Wake(Component& component) {
    if (component.destroyed_ || !component.injected_ || !component.GameObject().ActiveInHierarchy()) return;
    if (!component.awoken_) {
        // The flag is set before the call, so a Wake from within OnAwake cannot run the creation
        // step a second time.
        component.awoken_ = true;
        Guard(component, "awake", [&] { component.OnAwake(); });
        if (component.destroyed_ || !component.GameObject().ActiveInHierarchy()) return;
        unstarted_.push_back(&component);
    }
    Enable(component);
}

// The flag enabledCalled_ pairs the steps: OnEnable cannot run again until OnDisable has run. It
// is set before the handler, so a component that switches itself off inside OnEnable still gets
// its OnDisable.
void Engine::Enable(Component& component) {
    if (component.enabledCalled_ || !component.enabled_ || !component.awoken_ || component.destroyed_) return;
    if (!component.GameObject().ActiveInHierarchy()) return;
    component.enabledCalled_ = true;
    Guard(component, "enable", [&] { component.OnEnable(); });
}

void Engine::Disable(Component& component) {
    // Callers need not check first; a component whose enable step has not run gets no disable
    // step.
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    Guard(component, "disable", [&] { component.OnDisable(); });
}

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::EndBatch() {
    // Batches nest, and only the outermost end does the work: with a depth of 2 the first call
    // returns at 1 and the second goes on at 0.
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    // Taking the list first lets the steps below open new batches without changing the one being
    // walked.
    batch.swap(batch_);
    // The whole batch is injected before anything wakes, so a creation step can use another
    // component whose fields are already filled. Destroyed entries remain in the list, but Wake
    // skips them.
    for (Component* component : batch) {
        if (component->destroyed_) continue;
        component->GameObject().GetScene().GetContainer().Inject(*component);
        component->injected_ = true;
    }
    std::stable_sort(batch.begin(), batch.end(), RunsBefore);
    for (Component* component : batch) Wake(*component);
}

Object& Engine::Instantiate(const Template& recipe, Object* parent) {
    Scene* scene = parent != nullptr ? &parent->GetScene() : scenes_.ActiveScene();
    if (scene == nullptr) throw std::logic_error("no scene is loaded to instantiate " + recipe.name + " into");
    // The batch holds back the creation steps until the recipe has built the whole object.
    BeginBatch();
    Object* made = nullptr;
    try {
        made = &scene->CreateObject(recipe.name, parent);
        if (recipe.build) recipe.build(*made);
    } catch (...) {
        // The depth must come back down on failure too, or later batches would never reach 0 and
        // their components would not wake.
        EndBatch();
        throw;
    }
    EndBatch();
    return *made;
}

Object& Engine::Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                            Object* parent) {
    Scene* scene = parent != nullptr ? &parent->GetScene() : scenes_.ActiveScene();
    if (scene == nullptr) throw std::logic_error("no scene is loaded to instantiate " + recipe.name + " into");
    BeginBatch();
    Object* made = nullptr;
    try {
        made = &scene->CreateObject(recipe.name, parent);
        // The pose is set before the recipe and the creation steps run, so both can read the final
        // position.
        made->SetPositionAndRotation(position, rotation);
        if (recipe.build) recipe.build(*made);
    } catch (...) {
        EndBatch();
        throw;
    }
    EndBatch();
    return *made;
}

// When several scenes hold the name, the first in the order of LoadedScenes wins.
Object* Engine::Find(std::string_view name) const {
    for (Scene* scene : scenes_.LoadedScenes()) {
        if (Object* found = scene->Find(name)) return found;
    }
    return nullptr;
}

// Takes ownership until FreeGraveyard, so code still running on a destroyed item does not lose it
// underfoot.
void Engine::Bury(std::unique_ptr<Object> object) {
    if (object) buriedObjects_.push_back(std::move(object));
}
void Engine::Bury(std::unique_ptr<Component> component) {
    if (component) buriedComponents_.push_back(std::move(component));
}
void Engine::Bury(std::unique_ptr<Scene> scene) {
    if (scene) buriedScenes_.push_back(std::move(scene));
}

void Engine::NotifySceneUnloading(Scene& scene) {
    for (auto& entry : systems_) entry.system->SceneUnloading(scene);
}

void Engine::FreeGraveyard() {
    if (buriedObjects_.empty() && buriedComponents_.empty() && buriedScenes_.empty()) return;
    // The lists must be cleared of dead pointers before anything is freed, since this test reads
    // the component itself. It relies on destroyed_ being set on what is buried.
    auto gone = [](Component* c) { return c->destroyed_; };
    ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(), gone), ordered_.end());
    for (auto& running : running_) running.erase(std::remove_if(running.begin(), running.end(), gone), running.end());
    incoming_.erase(std::remove_if(incoming_.begin(), incoming_.end(), gone), incoming_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), gone), unstarted_.end());
    batch_.erase(std::remove_if(batch_.begin(), batch_.end(), gone), batch_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.owner->destroyed_; }),
                  timers_.end());
    // Objects first: they still point at their scene.
    while (!buriedObjects_.empty() || !buriedComponents_.empty()) {
        // Destructors may bury more items, so the lists are moved out before clearing and the loop
        // repeats until both stay empty.
        auto objects = std::move(buriedObjects_);
        auto components = std::move(buriedComponents_);
        buriedObjects_.clear();
        buriedComponents_.clear();
        objects.clear();
        components.clear();
    }
    if (!buriedScenes_.empty()) {
        buriedScenes_.clear();
        // A whole scene has gone: its freed pages go back to the system, so that the next scene's
        // memory does not pile up on the old one's scattered remains.
        malloc_trim(0);
    }
}

// ---- the frame ----

void Engine::MergePending() {
    if (incoming_.empty()) return;
    std::vector<Component*> incoming;
    incoming.swap(incoming_);
    incoming.erase(std::remove_if(incoming.begin(), incoming.end(), [](Component* c) { return c->destroyed_; }),
                   incoming.end());
    // Only the newcomers are sorted; the merge below then walks the lists once, which works
    // because ordered_ is kept sorted.
    std::stable_sort(incoming.begin(), incoming.end(), RunsBefore);
    std::vector<Component*> merged;
    merged.reserve(ordered_.size() + incoming.size());
    std::merge(ordered_.begin(), ordered_.end(), incoming.begin(), incoming.end(), std::back_inserter(merged),
               RunsBefore);
    ordered_.swap(merged);
    // The positions match the indices of running_ and the phase numbers in ForEachRunning: 0
    // update, 1 physics step, 2 late update.
    static constexpr unsigned kSkips[] = {Component::kSkipUpdate, Component::kSkipFixedUpdate,
                                          Component::kSkipLateUpdate};
    std::vector<Component*> joining;
    for (std::size_t phase = 0; phase < running_.size(); ++phase) {
        joining.clear();
        for (Component* component : incoming) {
            // A set bit means the component has already shown that it does not override this step.
            // With a mask of 1 it joins the physics and late lists but not the update list.
            if ((component->skip_ & kSkips[phase]) == 0) joining.push_back(component);
        }
        if (joining.empty()) continue;
        std::vector<Component*>& running = running_[phase];
        merged.clear();
        merged.reserve(running.size() + joining.size());
        std::merge(running.begin(), running.end(), joining.begin(), joining.end(), std::back_inserter(merged),
                   RunsBefore);
        running.swap(merged);
    }
}

void Engine::StartPending() {
    if (unstarted_.empty()) return;
    // The two lists trade buffers and keep their capacity, so that an object switched on for the
    // first time in the middle of play allocates nothing.
    std::vector<Component*> waiting = std::move(starting_);
    waiting.clear();
    // After the swap unstarted_ is empty, so components that wake during the start steps wait
    // there for the next pass.
    waiting.swap(unstarted_);
    // Those left waiting stay in order from pass to pass; sort only when newcomers have joined them.
    if (!std::is_sorted(waiting.begin(), waiting.end(), RunsBefore)) {
        std::stable_sort(waiting.begin(), waiting.end(), RunsBefore);
    }
    for (Component* component : waiting) {
        if (component->destroyed_ || component->started_) continue;
        if (!component->IsActiveAndEnabled()) {
            unstarted_.push_back(component);  // starts when first enabled
            continue;
        }
        // Marked before the call, so the start step is not repeated even when it fails.
        component->started_ = true;
        Guard(*component, "start", [&] { component->OnStart(); });
    }
    waiting.clear();
    starting_ = std::move(waiting);
}

// Merging and starting come before the calls, so a new component gets OnStart ahead of its first
// step. The step must be one of the three skip bits, since any value other than the first two is
// taken as the late update.
template <class F>
void Engine::ForEachRunning(unsigned skipBit, F&& call) {
    MergePending();
    StartPending();
    const std::size_t phase = skipBit == Component::kSkipUpdate ? 0 : skipBit == Component::kSkipFixedUpdate ? 1 : 2;
    std::vector<Component*>& running = running_[phase];
    // Components added during the pass join at the next one.
    const char* step = phase == 0 ? "update" : phase == 1 ? "physics step" : "late update";
    bool thinned = false;
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = running[i];
        if ((component->skip_ & skipBit) != 0 || !component->started_ || !component->IsActiveAndEnabled()) continue;
        Guard(*component, step, [&] { call(*component); });
        // The base version of a step sets its skip bit when called. A component without its own
        // OnUpdate is therefore called once, gets bit 1 and leaves the update list; removal waits
        // until after the loop so that the indices hold.
        thinned = thinned || (component->skip_ & skipBit) != 0;
    }
    if (thinned) std::erase_if(running, [&](const Component* c) { return (c->skip_ & skipBit) != 0; });
}

// Works in two passes: it first copies the due timers and reschedules or clears the originals,
// then calls the copies. Callbacks can thus add or cancel timers while the loop runs.
void Engine::RunTimers() {
    double now = time_.time;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].call && timers_[i].due <= now) due.push_back(i);
    }
    // Timers fire by due time, and those due at the same moment by the order they were added.
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return timers_[a].due != timers_[b].due ? timers_[a].due < timers_[b].due : timers_[a].order < timers_[b].order;
    });
    std::vector<Timer> firing;
    for (std::size_t i : due) {
        firing.push_back(timers_[i]);
        if (timers_[i].interval >= 0.0f) {
            // With an interval of 0.5, a timer due at 1.0 moves to 1.5 when now is 1.2. When now
            // is 2.3, 1.5 is already past, so it moves to 2.8: missed rounds are dropped and a
            // timer fires at most once a frame. The minimum keeps an interval of 0 moving forward.
            timers_[i].due += std::max(timers_[i].interval, 1e-4f);
            if (timers_[i].due <= now) timers_[i].due = now + std::max(timers_[i].interval, 1e-4f);
        } else {
            timers_[i].call = nullptr;
        }
    }
    // Erasing shifts the entries, so it has to wait until the indices in due are no longer needed.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.call; }),
                  timers_.end());
    for (Timer& timer : firing) {
        auto alive = timer.token.lock();
        // An earlier callback may have destroyed the owner, so the token is checked before the
        // owner is touched.
        if (!alive || !*alive) continue;
        // A timer cancelled by an earlier one this frame no longer fires.
        bool stillWanted = timer.interval < 0.0f;
        if (!stillWanted) {
            for (const Timer& kept : timers_) {
                if (kept.owner == timer.owner && kept.key == timer.key && kept.order == timer.order && kept.call) {
                    stillWanted = true;
                    break;
                }
            }
        }
        if (!stillWanted) continue;
        Guard(*timer.owner, "timer", [&] { timer.call(); });
    }
}

void Engine::Post(std::function<void()> work) {
    // The lock lets other threads hand in work, which runs on the thread that calls Tick, at its
    // next drain.
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Engine::DrainPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        // The work is taken out under the lock and run without it, so an item may call Post
        // without a deadlock; what it posts waits for the next drain.
        work.swap(posted_);
    }
    for (auto& item : work) {
        try {
            item();
        } catch (const std::exception& error) {
            Log::Error("Posted work failed: {}", error.what());
        }
    }
}

void Engine::PhysicsStep() {
    time_.inFixedStep = true;
    // Code that reads deltaTime during the step sees the step length; Tick sets the frame's value
    // again afterwards.
    time_.deltaTime = time_.fixedDeltaTime;
    ++time_.physicsStepCount;
    ForEachRunning(Component::kSkipFixedUpdate, [](Component& c) { c.OnFixedUpdate(); });
    tasks_.ResumePhysicsStep(time_.physicsStepCount);
    // With automatic simulation off, components and tasks still get their step but the systems do
    // not simulate.
    if (application_.physicsAutoSimulation) {
        for (auto& entry : systems_) entry.system->PhysicsStep(time_.fixedDeltaTime);
    }
    // Moves on last, so handlers see the time at which the step begins.
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = false;
}

void Engine::Tick(float realDeltaTime) {
    // A NaN, infinite or negative time counts as 0, which keeps the clocks from breaking or
    // running backwards.
    if (!std::isfinite(realDeltaTime) || realDeltaTime < 0.0f) realDeltaTime = 0.0f;
    // The cap limits how many physics steps one long pause can cause.
    float frame = std::min(realDeltaTime, TimeState::kMaximumDeltaTime);
    float scale = std::max(0.0f, time_.timeScale);
    ++time_.frameCount;
    time_.unscaledDeltaTime = frame;
    time_.unscaledTime += frame;

    for (auto& entry : systems_) entry.system->BeforeFrame();
    DrainPosted();
    scenes_.Update();

    // Unspent time carries over. With a step of 0.02, an empty accumulator and a frame of 0.05 at
    // scale 1, two steps run and 0.01 stays, which gives an interpolation of 0.5 below.
    physicsAccumulator_ += static_cast<double>(frame) * scale;
    // Guard against floating drift: a step is due once the accumulator is within a hair of it.
    while (physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime && scale > 0.0f) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        PhysicsStep();
        if (quitRequested_) break;
    }
    // A step taken a hair early leaves a tiny negative rest, which is dropped here.
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;

    // Set after the physics steps, which overwrite deltaTime. At a time scale of 0 the scaled
    // clock stands still, but the update steps still run.
    time_.deltaTime = frame * scale;
    time_.time += time_.deltaTime;
    tasks_.SetClocks(time_.time, time_.unscaledTime);
    ForEachRunning(Component::kSkipUpdate, [](Component& c) { c.OnUpdate(); });
    RunTimers();
    tasks_.ResumeFrame(time_.time, time_.unscaledTime, time_.frameCount);
    ForEachRunning(Component::kSkipLateUpdate, [](Component& c) { c.OnLateUpdate(); });

    time_.interpolation = static_cast<float>(std::clamp(physicsAccumulator_ / time_.fixedDeltaTime, 0.0, 1.0));
    for (auto& entry : systems_) entry.system->Present(time_.interpolation);
    // Comes last, so pointers to things destroyed during the frame stay valid until its end.
    FreeGraveyard();
}

void Engine::NotifyPause(bool paused) {
    application_.paused = paused;
    MergePending();
    // Walks a copy, so a handler that changes ordered_ does not disturb the loop. Disabled
    // components are told too, as long as they have awoken.
    std::vector<Component*> all = ordered_;
    for (Component* component : all) {
        if (component->destroyed_ || !component->awoken_) continue;
        Guard(*component, "pause", [&] { component->OnApplicationPause(paused); });
    }
}

void Engine::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    // Also ends the physics loop in Tick after the current step.
    quitRequested_ = true;
    MergePending();
    std::vector<Component*> all = ordered_;
    for (Component* component : all) {
        if (component->destroyed_ || !component->awoken_) continue;
        Guard(*component, "quit", [&] { component->OnApplicationQuit(); });
    }
}

}  // namespace skarveld
