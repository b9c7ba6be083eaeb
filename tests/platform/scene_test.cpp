/*
 * Runs the scene engine without a window and checks when component steps, timers, tasks, posted
 * work, injection, scene loads, transforms and messages take effect. A typical case builds its
 * scene in a callback, keeps pointers to what it made, then advances a fixed number of frames and
 * compares the shared journal or a counter. Frame length is passed in by the test, so waits are
 * counted in frames: at 60 per second, half a second is 30. Journals are usually cleared between
 * phases, so each expectation covers just the steps since the last clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/scene/engine.h"
#include "platform/scene/pool.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

// Shorter than the physics step, which the counts below put at 0.02 s, so the very first frame of
// a test runs no physics step.
constexpr float kFrame = 1.0f / 60.0f;

/// Writes each step it sees into a shared journal.
class Recorder : public Component {
public:
    // The journal is borrowed and must outlive the component, because OnDestroy still writes to
    // it. Lower orders run earlier.
    Recorder(std::vector<std::string>* journal, std::string id, int order = 0)
        : journal_(journal), id_(std::move(id)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void OnAwake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate() override {
        if (recordFrames) Note("update");
    }
    void OnFixedUpdate() override {
        if (recordFrames) Note("fixed");
    }
    // Off by default, so tests of the creation steps need not list frame steps, whose number
    // depends on how many frames they run.
    bool recordFrames = false;

private:
    void Note(const char* step) { journal_->push_back(id_ + ":" + step); }
    std::vector<std::string>* journal_;
    std::string id_;
    int order_;
};

class SceneTest : public ::testing::Test {
protected:
    // Takes a fresh index on each call, so a test can load several scenes without registering one
    // index twice. Awake and enable have already run for active objects when this returns; start
    // waits for the next frame.
    Scene& Load(SceneBuilder builder, LoadSceneMode mode = LoadSceneMode::Single) {
        int index = nextIndex++;
        engine.Scenes().Register(index, "Scene" + std::to_string(index), std::move(builder));
        return engine.Scenes().LoadSceneNow(index, mode);
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.Tick(dt);
    }

    std::vector<std::string> journal;  // before the engine: its components write here as it goes
    Engine engine;
    int nextIndex = 0;
};

// Orders -500, 0 and 10 decide the sequence, not the order of creation. Awake and enable run as a
// pair for each component, while start comes only after the last pair.
TEST_F(SceneTest, CreationStepsRunByOrderAndAllBeforeAnyStart) {
    Load([&](Scene& scene) {
        scene.CreateObject("late").AddComponent<Recorder>(&journal, "late", 10);
        scene.CreateObject("first").AddComponent<Recorder>(&journal, "first", -500);
        Object& hidden = scene.CreateObject("hidden");
        hidden.AddComponent<Recorder>(&journal, "hidden");
        // Switched off while the scene is still being built, before any creation step runs, so
        // "hidden" never appears in the journal.
        hidden.SetActive(false);
        scene.CreateObject("plain").AddComponent<Recorder>(&journal, "plain");
    });
    Frames(1);
    std::vector<std::string> expected = {"first:awake", "first:enable", "plain:awake", "plain:enable", "late:awake",
                                         "late:enable", "first:start",  "plain:start", "late:start"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    // Disable and destroy run inside this call; no frame passes before the journal is checked.
    engine.Find("plain")->Destroy();
    EXPECT_EQ(journal, (std::vector<std::string>{"plain:disable", "plain:destroy"}));
}

TEST_F(SceneTest, ComponentsOfOneObjectRunInTheOrderTheyWereAddedWhereverTheyLieInMemory) {
    // Blocks of a component's size, freed lowest first, come back highest first: the components below
    // then lie in memory in the reverse of the order they are added in.
    constexpr int kCount = 6;
    std::vector<void*> blocks;
    // Reserved up front so that the vector does not allocate or free memory of its own among the
    // blocks.
    blocks.reserve(kCount);
    for (int i = 0; i < kCount; ++i) blocks.push_back(::operator new(sizeof(Recorder)));
    std::sort(blocks.begin(), blocks.end());
    // The reversed layout depends on the allocator, but the expectation does not: the journal must
    // read the same wherever the components land. The layout only makes an ordering by address
    // show up.
    for (void* block : blocks) ::operator delete(block);
    std::vector<Recorder*> added;
    Load([&](Scene& scene) {
        Object& object = scene.CreateObject("many");
        for (int i = 0; i < kCount; ++i) added.push_back(&object.AddComponent<Recorder>(&journal, std::to_string(i)));
    });
    for (Recorder* recorder : added) recorder->recordFrames = true;
    // Drops the awake and enable lines written during the load, leaving the 12 lines of one frame:
    // six starts, then six updates.
    journal.clear();
    Frames(1);
    std::vector<std::string> expected;
    for (const char* step : {":start", ":update"}) {
        for (int i = 0; i < kCount; ++i) expected.push_back(std::to_string(i) + step);
    }
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, ActivationWakesOnceAndStartsBeforeTheFirstFrame) {
    Object* object = nullptr;
    Recorder* recorder = nullptr;
    Load([&](Scene& scene) {
        object = &scene.CreateObject("a");
        recorder = &object->AddComponent<Recorder>(&journal, "a");
        object->SetActive(false);
    });
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "an inactive object runs no steps";
    object->SetActive(true);
    recorder->recordFrames = true;
    // Going off and on again before any frame repeats disable and enable, but not awake. The
    // pending start must still run just once.
    object->SetActive(false);
    object->SetActive(true);
    Frames(1);
    // The single "fixed" follows from the time already spent: two frames give 0.033 s, which uses
    // one 0.02 s step and leaves 0.013 s. The third frame raises that to 0.03 s, enough for
    // exactly one more.
    std::vector<std::string> expected = {"a:awake", "a:enable", "a:disable", "a:enable",
                                         "a:start", "a:fixed",  "a:update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, FramesKeepTheOrderAsComponentsComeGoAndPause) {
    std::vector<Recorder*> recorders;
    auto add = [&](Scene& scene, const char* id, int order) {
        Recorder& recorder = scene.CreateObject(id).AddComponent<Recorder>(&journal, id, order);
        recorder.recordFrames = true;
        recorders.push_back(&recorder);
    };
    Scene* scene = nullptr;
    Load([&](Scene& s) {
        scene = &s;
        add(s, "b", 10);
        s.CreateObject("quiet").AddComponent<Component>();  // takes no steps at all
        add(s, "a", 0);
    });
    // Runs one frame and keeps only its start and update lines. Physics lines are left out because
    // their number varies with the time carried over from earlier frames.
    auto updates = [&] {
        journal.clear();
        Frames(1);
        std::vector<std::string> seen;
        for (const std::string& line : journal) {
            if (line.ends_with(":update") || line.ends_with(":start")) seen.push_back(line);
        }
        return seen;
    };
    EXPECT_EQ(updates(), (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
    // Added last, yet order 5 must place it ahead of "b" at 10, and its start must come before the
    // updates of that same frame.
    add(*scene, "c", 5);
    engine.Find("a")->Destroy();
    EXPECT_EQ(updates(), (std::vector<std::string>{"c:start", "c:update", "b:update"}));
    // Index 2 is "c", since "b" and "a" were pushed before it. Index 1 still points at the
    // destroyed "a" and must not be used.
    recorders[2]->SetEnabled(false);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b:update"}));
    // Enabling again must not bring a second start: "c" returns to its old place with an update
    // only, while the new "d" at -1 starts and goes first.
    recorders[2]->SetEnabled(true);
    add(*scene, "d", -1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"d:start", "d:update", "c:update", "b:update"}));
}

TEST_F(SceneTest, RefsReadEmptyAfterDestroyAndThrowOnUse) {
    Ref<Object> object;
    Ref<Recorder> component;
    Load([&](Scene& scene) {
        Object& parent = scene.CreateObject("parent");
        Object& child = scene.CreateObject("child", &parent);
        component = &child.AddComponent<Recorder>(&journal, "child");
        object = &parent;
    });
    // Shows that the reference was filled by the load, so finding it empty later can only come
    // from the destroy.
    ASSERT_TRUE(component);
    object->Destroy();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component) << "a child's components die with the parent";
    // The throw comes from the arrow operator, before the assignment could write into a dead
    // component.
    EXPECT_THROW(component->recordFrames = true, EmptyRefError);
    Frames(1);  // the memory goes at the end of the frame; nothing may touch it after
}

class Thrower final : public Component {
    void OnUpdate() override { throw std::runtime_error("bad index 99"); }
};

TEST_F(SceneTest, AStepThatThrowsIsLoggedWithTheObjectAndTheLoopGoesOn) {
    Recorder* after = nullptr;
    Load([&](Scene& scene) {
        scene.CreateObject("Broken").AddComponent<Thrower>();
        after = &scene.CreateObject("After").AddComponent<Recorder>(&journal, "after");
    });
    after->recordFrames = true;
    // Set up before the frames that raise the error. The text joins the object's name, the step
    // and the exception's message.
    testing::ExpectLoggedError expected("Broken (update): bad index 99");
    Frames(2);
    // Two updates in two frames show that the throw stops neither the components after it nor the
    // next frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:update"), 2);
}

TEST_F(SceneTest, PhysicsStepsFollowScaledTimeAndFramesAreCapped) {
    Recorder* recorder = nullptr;
    Load([&](Scene& scene) { recorder = &scene.CreateObject("a").AddComponent<Recorder>(&journal, "a"); });
    recorder->recordFrames = true;
    // A frame of zero length gets the start step out of the way without adding any time toward a
    // physics step.
    Frames(1, 0.0f);  // start
    journal.clear();
    // 0.1 s holds five steps of 0.02 s.
    Frames(1, 0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixed"), 5);
    EXPECT_EQ(journal.back(), "a:update") << "physics steps come before the frame step";

    journal.clear();
    // Three seconds are cut to 0.25 s, which holds 12 whole steps and leaves 0.01 s over. Without
    // the cap a long stall would ask for 150 steps in one frame.
    Frames(1, 3.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixed"), 12) << "a frame counts 0.25 s at most";
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.25f);

    journal.clear();
    engine.Time().timeScale = 0.0f;
    Frames(10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixed"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:update"), 10) << "frames still run at scale 0";
    EXPECT_EQ(engine.Time().deltaTime, 0.0f);
}

class Timed final : public Component {
public:
    void Ping() { ++pings; }
    void Tick() { ++ticks; }
    int pings = 0;
    int ticks = 0;
};

TEST_F(SceneTest, TimersRunOnScaledTimeWhileInactiveAndDieWithTheirComponent) {
    Timed* timed = nullptr;
    Load([&](Scene& scene) { timed = &scene.CreateObject("t").AddComponent<Timed>(); });
    // Due after 30 frames. The test looks at 29 frames (0.483 s) and at 31 (0.517 s), staying
    // clear of the exact boundary, where float rounding would decide.
    timed->Schedule(&Timed::Ping, 0.5f);
    timed->ScheduleRepeating(&Timed::Tick, 0.1f, 0.2f);
    EXPECT_TRUE(timed->IsScheduled(&Timed::Ping));
    timed->GameObject().SetActive(false);
    Frames(29);
    EXPECT_EQ(timed->pings, 0);
    Frames(2);
    EXPECT_EQ(timed->pings, 1) << "timers keep running while the object is inactive";
    EXPECT_FALSE(timed->IsScheduled(&Timed::Ping));
    // The repeating timer is due at 0.1, 0.3 and 0.5 s. Asking for at least two leaves the one
    // nearest the boundary open, and the count read here is the baseline for the checks below.
    int ticks = timed->ticks;
    EXPECT_GE(ticks, 2);

    engine.Time().timeScale = 0;
    Frames(60);
    EXPECT_EQ(timed->ticks, ticks) << "scaled timers stand still at scale 0";
    engine.Time().timeScale = 1;
    timed->CancelSchedule(&Timed::Tick);
    Frames(60);
    EXPECT_EQ(timed->ticks, ticks);

    // Due at once, but the object is destroyed before a frame can run it, so a timer that outlived
    // its component would call into freed memory.
    timed->ScheduleRepeating(&Timed::Tick, 0.0f, 0.1f);
    timed->GameObject().Destroy();
    Frames(30);  // must not touch the destroyed component
}

// Holds the coroutines used by the task tests. Each notes a step or raises a counter after a wait,
// so the last entry tells which wait a task is parked on. They use the component's own fields, so
// they must not resume after it is destroyed.
class Worker final : public Component {
public:
    std::vector<std::string> steps;
    Task Scaled() {
        steps.push_back("begin");
        co_await Delay(0.5f);
        steps.push_back("half second");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await NextPhysicsStep();
        steps.push_back("physics step");
        co_await WaitUntil([this] { return ready; });
        steps.push_back("ready");
        // The outer task resumes only when the inner one has finished, so "nested" comes before
        // "end".
        co_await Nested();
        steps.push_back("end");
    }
    Task Nested() {
        co_await DelayRealtime(0.2f);
        steps.push_back("nested");
    }
    // Has no end of its own; cancellation is the only way it stops.
    Task Forever() {
        while (true) {
            co_await NextFrame();
            ++loops;
        }
    }
    Task Failing() {
        // Waits first so that the exception is raised from the frame loop and not inside
        // StartTask.
        co_await NextFrame();
        throw std::runtime_error("no route");
    }
    bool ready = false;
    int loops = 0;
};

TEST_F(SceneTest, TasksWaitForTimeFramesStepsAndConditions) {
    Worker* worker = nullptr;
    Load([&](Scene& scene) { worker = &scene.CreateObject("w").AddComponent<Worker>(); });
    TaskHandle handle = worker->StartTask(worker->Scaled());
    EXPECT_EQ(worker->steps, std::vector<std::string>{"begin"}) << "a task runs at once to its first wait";
    engine.Time().timeScale = 0;
    Frames(60);
    EXPECT_EQ(worker->steps.size(), 1u) << "scaled delays stand still at scale 0";
    engine.Time().timeScale = 1;
    // Thirty frames cover the half second and one more covers NextFrame, hence at least three
    // entries. The physics step may or may not have come by then, so the last entry is not checked
    // yet.
    Frames(31);
    ASSERT_GE(worker->steps.size(), 3u);
    EXPECT_EQ(worker->steps[1], "half second");
    // Five frames are 0.083 s, more than one physics step. The task then stays at the condition,
    // as "ready" is still false.
    Frames(5);
    EXPECT_EQ(worker->steps.back(), "physics step");
    worker->ready = true;
    engine.Time().timeScale = 0;  // the nested wait is real time, so it goes on
    // 0.25 s of real time: 12 frames for the 0.2 s wait, and a few spare for noticing the
    // condition.
    Frames(15);
    EXPECT_EQ(worker->steps.back(), "end");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SceneTest, TasksAreCancelledSilentlyWithTheirComponentOrSource) {
    Worker* worker = nullptr;
    Worker* other = nullptr;
    Load([&](Scene& scene) {
        worker = &scene.CreateObject("w").AddComponent<Worker>();
        other = &scene.CreateObject("o").AddComponent<Worker>();
    });
    CancellationSource source;
    TaskHandle owned = worker->StartTask(worker->Forever());
    TaskHandle bySource = other->StartTask(other->Forever(), source);
    Frames(3);
    // StartTask ran the loop up to its first wait, so each of the three frames adds exactly one.
    EXPECT_EQ(other->loops, 3);
    source.Cancel();
    Frames(3);
    EXPECT_EQ(other->loops, 3);
    EXPECT_FALSE(bySource.IsRunning());
    worker->GameObject().Destroy();
    Frames(3);
    EXPECT_FALSE(owned.IsRunning());
    // Cancelled tasks must be removed, not just left suspended.
    EXPECT_EQ(engine.Tasks().Count(), 0u);

    testing::ExpectLoggedError expected("no route");
    // The handle is dropped on purpose: a task runs on without it, and its exception still reaches
    // the log.
    other->StartTask(other->Failing());
    Frames(2);
}

TEST_F(SceneTest, PostedWorkRunsOnTheMainThreadAtTheNextFrame) {
    Load([](Scene&) {});
    // Atomic so that the count stays well defined even if work were wrongly run on the posting
    // threads.
    std::atomic<int> posted{0};
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 100; ++j) {
                // The work runs after the posting thread has ended, so it may refer only to locals
                // of the test, which outlive the frame below.
                engine.Post([&] {
                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                    ++posted;
                });
            }
        });
    }
    // Joining first makes sure that all 4 x 100 posts are queued before the frame, so one frame
    // must run the full 400.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(posted, 0);
    Frames(1);
    EXPECT_EQ(posted, 400);
}

class Manager final : public Component {};
class Client final : public Component {
public:
    Injected<Manager> manager{this};
    bool sawManagerInAwake = false;
    // Remembers the state at this very moment, because a reference filled too late would look the
    // same once the load is over.
    void OnAwake() override { sawManagerInAwake = static_cast<bool>(manager); }
};
// Takes the address of the test's pointer, not its value: the installer is added while that
// pointer is still null. It is read only when the bindings are installed, by which time the
// builder must have set it.
class TestInstaller final : public Component, public Installer {
public:
    explicit TestInstaller(Manager** manager) : manager_(manager) {}
    void InstallBindings(Container& container) override { container.BindInstance(**manager_); }

private:
    Manager** manager_;
};

TEST_F(SceneTest, TheContainerInjectsBeforeCreationStepsAndReachesInactiveAndLaterObjects) {
    Manager* manager = nullptr;
    Client* early = nullptr;
    Client* hidden = nullptr;
    Load([&](Scene& scene) {
        // Created before both the installer and the manager, so injection has to wait until the
        // whole builder has run.
        early = &scene.CreateObject("early").AddComponent<Client>();
        Object& off = scene.CreateObject("off");
        hidden = &off.AddComponent<Client>();
        off.SetActive(false);
        scene.CreateObject("context").AddComponent<TestInstaller>(&manager);
        manager = &scene.CreateObject("manager").AddComponent<Manager>();
    });
    EXPECT_TRUE(early->sawManagerInAwake);
    // An inactive object gets no awake, so its flag would stay false; the reference itself is
    // checked instead.
    EXPECT_EQ(hidden->manager.Get(), manager) << "injection reaches inactive objects";

    Template recipe{"Spawned", [](Object& root) { root.AddComponent<Client>(); }};
    Object& spawned = engine.Instantiate(recipe);
    EXPECT_TRUE(spawned.GetComponent<Client>()->sawManagerInAwake);

    // An additive scene without an installer is served by the game scene's container.
    Client* additive = nullptr;
    Load([&](Scene& scene) { additive = &scene.CreateObject("map").AddComponent<Client>(); }, LoadSceneMode::Additive);
    EXPECT_TRUE(additive->sawManagerInAwake);

    // An injected reference does not keep its target alive. It reads empty and throws on use, just
    // as a Ref does.
    manager->GameObject().Destroy();
    EXPECT_FALSE(early->manager);
    EXPECT_THROW((void)early->manager->Name(), EmptyRefError);
}

TEST_F(SceneTest, ContainerBuiltSinglesAndPools) {
    struct Summary {
        explicit Summary(Manager* m) : manager(m) {}
        Manager* manager;
    };
    Manager* manager = nullptr;
    Load([&](Scene& scene) { manager = &scene.CreateObject("m").AddComponent<Manager>(); });
    Container& container = manager->GameObject().GetScene().GetContainer();
    // This scene has no installer, so the manager is bound by hand before the factory below asks
    // for it.
    container.BindInstance(*manager);
    int built = 0;
    container.BindSingle<Summary>([&](Container& c) {
        ++built;
        return std::make_unique<Summary>(c.Resolve<Manager>());
    });
    EXPECT_EQ(built, 0) << "built on first request";
    EXPECT_EQ(container.Resolve<Summary>()->manager, manager);
    // Both requests must give the same object, and the factory count must stay at one.
    EXPECT_EQ(container.Resolve<Summary>(), container.Resolve<Summary>());
    EXPECT_EQ(built, 1);

    Object& group = engine.Scenes().ActiveScene()->CreateObject("CrashObjectPools");
    int made = 0;
    // The pool calls this only when it has no idle item to hand out, so the count tells new items
    // from reused ones.
    auto pool = std::make_shared<ComponentPool<Manager>>([&] {
        ++made;
        return &engine.Instantiate(Template{"Debris", [](Object& o) { o.AddComponent<Manager>(); }}, &group)
                    .GetComponent<Manager>()[0];
    });
    container.BindPool("Cone", pool);
    // An unknown pool name gives null and not an error, so callers have to check.
    EXPECT_EQ(container.ResolvePool<ComponentPool<Manager>>("Lamp"), nullptr);
    auto* cones = container.ResolvePool<ComponentPool<Manager>>("Cone");
    ASSERT_NE(cones, nullptr);
    Manager* a = cones->Spawn();
    EXPECT_TRUE(a->GameObject().ActiveInHierarchy());
    EXPECT_EQ(a->GameObject().Parent(), &group);
    cones->Despawn(*a);
    EXPECT_FALSE(a->GameObject().ActiveSelf());
    EXPECT_EQ(cones->Spawn(), a) << "a despawned item is reused";
    EXPECT_EQ(made, 1);
}

TEST_F(SceneTest, SingleLoadsReplaceAndAdditiveLoadsWaitForActivation) {
    Load([&](Scene& scene) { scene.CreateObject("old").AddComponent<Recorder>(&journal, "old"); });
    // Index 7 lies clear of the fixture's own numbering, which has used only 0 here.
    engine.Scenes().Register(7, "Next",
                             [&](Scene& scene) { scene.CreateObject("new").AddComponent<Recorder>(&journal, "new"); });
    auto load = engine.Scenes().LoadSceneAsync(7, LoadSceneMode::Additive);
    // Held back, the load stops at 0.9 however many frames pass, and none of its objects can be
    // found. One frame after the release is enough to finish it.
    load->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.Find("new"), nullptr);
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(engine.Find("old"), nullptr);
    EXPECT_NE(engine.Find("new"), nullptr);

    journal.clear();
    // The same scene is already loaded additively; a single load must still leave one scene in
    // total and destroy the objects of the old one.
    engine.Scenes().LoadScene(7, LoadSceneMode::Single);
    Frames(3);
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "old:destroy"), journal.end());

    testing::ExpectLoggedError expected("no scene has the build index 42");
    // A bad index still returns a load object, already marked done, so code waiting on it does not
    // hang.
    EXPECT_TRUE(engine.Scenes().LoadSceneAsync(42)->isDone);
}

TEST_F(SceneTest, TransformsKeepTheWorldPoseOnReparentingAndSurviveZeroScale) {
    Object* parent = nullptr;
    Object* child = nullptr;
    Load([&](Scene& scene) {
        parent = &scene.CreateObject("parent");
        child = &scene.CreateObject("child");
    });
    parent->SetPosition({10, 0, 0});
    // Turned by 90 degrees, the parent's local x axis points along world -z. The child stands 5
    // along world +z from it, which makes its local x -5.
    parent->SetEulerAngles({0, 90, 0});
    child->SetPosition({10, 0, 5});
    child->SetParent(parent);
    EXPECT_NEAR(child->Position().z, 5, 1e-4);
    EXPECT_NEAR(child->LocalPosition().x, -5, 1e-4) << "forward of the parent is world +x";
    unsigned long long version = child->PoseVersion();
    // The parent moves by -10 in x and carries the child from (10, 0, 5) to (0, 0, 5).
    parent->SetPosition({0, 0, 0});
    EXPECT_GT(child->PoseVersion(), version) << "a parent's move changes the child's pose";
    EXPECT_NEAR(child->Position().x, 0, 1e-4);
    EXPECT_NEAR(child->Position().z, 5, 1e-4);

    // A zero scale has no inverse. The results need only be finite here, since no value would be
    // the right one, and a NaN would spread to whatever reads the pose.
    parent->SetLocalScale({0, 0, 0});
    EXPECT_TRUE(IsFinite(child->Position()));
    EXPECT_TRUE(IsFinite(parent->InverseTransformPoint({1, 2, 3})));
    child->SetParent(nullptr);
    EXPECT_TRUE(IsFinite(child->LocalScale()));
}

class Listener final : public Component {
public:
    // Subscribes in the constructor, so the inactive listener is subscribed too, and its count of
    // zero shows that the broadcast passed it over.
    Listener() {
        Listen("UpdateLocalize", [this] { ++calls; });
    }
    int calls = 0;
};

TEST_F(SceneTest, BroadcastReachesTheObjectAndItsActiveChildren) {
    Listener* top = nullptr;
    Listener* below = nullptr;
    Listener* off = nullptr;
    Load([&](Scene& scene) {
        Object& root = scene.CreateObject("root");
        top = &root.AddComponent<Listener>();
        below = &scene.CreateObject("below", &root).AddComponent<Listener>();
        Object& hidden = scene.CreateObject("hidden", &root);
        off = &hidden.AddComponent<Listener>();
        hidden.SetActive(false);
    });
    top->GameObject().BroadcastMessage("UpdateLocalize");
    // A message that nobody listens for is ignored.
    top->GameObject().SendMessage("Nothing");
    EXPECT_EQ(top->calls, 1);
    EXPECT_EQ(below->calls, 1);
    EXPECT_EQ(off->calls, 0);
}

TEST_F(SceneTest, TheSeededSourceRepeats) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 10);
        // Whole-number ranges leave out the upper end, while the float range below may reach it.
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_TRUE(x >= 0 && x < 10);
        differs |= x != c.Range(0, 10);
        float f = a.Range(-1.0f, 1.0f);
        // Drawn only to keep all three sources at the same position. Without these calls the next
        // comparison would set different places of the sequences side by side.
        b.Range(-1.0f, 1.0f);
        c.Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace skarveld
