/*
 * Drives AdManager through a scripted advert service and checks what it does to the engine's clock
 * and settings, the cameras and canvases, and the caller's reward. The fixture builds a small
 * scene on that service; a test requests an advert, raises listener events from short-lived
 * threads and ticks frames before it looks at the result. Raised events wait for a tick, so the
 * order is raise, Frames, expect. The last test checks the hand-over to the main thread without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/online/advert_provider.h"
#include "platform/online/main_thread_dispatcher.h"
#include "platform/online/online_services.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/widgets/canvas.h"
#include "services/ad_manager.h"
#include "services/ads_registry.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

/// An advert service whose events the test raises, each from a thread of its own.
class ScriptedAdverts final : public AdvertProvider {
public:
    void SetSdkKey(std::string_view) override {}
    // Reports back from another thread, so the caller has to bring the callback over to the main
    // thread before touching the scene. The join means the callback has returned before Initialize
    // does.
    void Initialize(std::function<void()> onInitialized) override { std::thread(onInitialized).join(); }
    void LoadRewarded(std::string_view) override { ++loads; }
    bool IsRewardedReady(std::string_view) const override { return ready; }
    // A shown advert is used up: readiness drops here and LoadRewarded does not restore it, so a
    // test has to set `ready` itself.
    void ShowRewarded(std::string_view) override {
        ++shows;
        ready = false;
    }
    void Subscribe(AdvertListener& l) override { listener = &l; }
    void Unsubscribe(AdvertListener& l) override {
        if (listener == &l) listener = nullptr;
    }

    // Calls one listener event on a fresh thread and waits for that thread to end, so two raises
    // in a row arrive in the order written. A listener must be subscribed, because the pointer is
    // used without a null check.
    void Raise(void (AdvertListener::*event)()) {
        std::thread([this, event] { (listener->*event)(); }).join();
    }

    AdvertListener* listener = nullptr;
    bool ready = false;
    int loads = 0;
    int shows = 0;
};

class AdManagerTest : public ::testing::Test {
protected:
    // The provider goes in before the scene loads, since the manager initializes it in its start
    // step. The raw pointer is taken before the move gives up ownership.
    void SetUp() override {
        auto owned = std::make_unique<ScriptedAdverts>();
        adverts = owned.get();
        OnlineServices::Install(engine).UseAdverts(std::move(owned));
        engine.Scenes().Register(0, "Adverts", [this](Scene& scene) {
            manager = &scene.CreateObject("AdManager").AddComponent<AdManager>();
            scene.GetContainer().BindInstance<AdManager>(*manager);
            camera = &scene.CreateObject("Camera").AddComponent<Camera>();
            cameraRegistry = &camera->GameObject().AddComponent<AdsCameraRegistery>();
            canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
            canvasRegistry = &canvas->GameObject().AddComponent<AdsCanvasRegistery>();
        });
        engine.Scenes().LoadSceneNow(0);
        Frames(2);  // the start step initializes, and the initialized report comes over to the main thread
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
    /// Shows an advert with a reward that counts its payments.
    void Show(int* paid) {
        adverts->ready = true;
        manager->ShowRewarded([paid] { ++*paid; });
        Frames(2);  // the show routine waits a frame for the asset release
    }

    Engine engine;
    ScriptedAdverts* adverts = nullptr;
    AdManager* manager = nullptr;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    AdsCameraRegistery* cameraRegistry = nullptr;
    AdsCanvasRegistery* canvasRegistry = nullptr;
};

TEST_F(AdManagerTest, FreezesTheGamePaysOnceOnTheMainThreadAndRestoresIt) {
    ASSERT_NE(adverts->listener, nullptr);
    EXPECT_EQ(adverts->loads, 1);
    engine.Application().targetFrameRate = 120;
    // Half speed before the advert shows what is restored: the frame rate returns to the 120 set
    // above, but the time scale ends at 1, not at this 0.5.
    engine.Time().timeScale = 0.5f;
    std::vector<std::string> hooks;
    manager->OnAdDisplayedAction.Add([&] { hooks.push_back("shown-a"); });
    manager->OnAdDisplayedAction.Add([&] { hooks.push_back("shown-b"); });
    manager->OnAdHiddenAction.Add([&] { hooks.push_back("hidden"); });

    int paid = 0;
    Show(&paid);
    EXPECT_EQ(adverts->shows, 1);
    EXPECT_TRUE(manager->IsAdShowing());
    EXPECT_EQ(engine.Time().timeScale, 0.0f);
    EXPECT_EQ(engine.Application().targetFrameRate, 5);
    EXPECT_FALSE(engine.Application().physicsAutoSimulation);
    EXPECT_FALSE(engine.Application().garbageCollectionEnabled);

    std::thread::id payingThread;
    // Added while the advert is up, so it runs when the hidden report is handled. The thread it
    // records is compared with the test's own, which is the one that ticks the engine.
    manager->OnAdHiddenAction.Add([&] { payingThread = std::this_thread::get_id(); });
    adverts->Raise(&AdvertListener::OnRewardedReceivedReward);
    EXPECT_EQ(paid, 0) << "the reward waits for the main thread";
    Frames(1);
    EXPECT_EQ(paid, 1);
    adverts->Raise(&AdvertListener::OnRewardedReceivedReward);
    adverts->Raise(&AdvertListener::OnRewardedHidden);
    Frames(1);
    EXPECT_EQ(paid, 1) << "one advert pays at most once";
    EXPECT_EQ(payingThread, std::this_thread::get_id());
    EXPECT_FALSE(manager->IsAdShowing());
    EXPECT_EQ(engine.Time().timeScale, 1.0f);
    EXPECT_EQ(engine.Application().targetFrameRate, 120);
    EXPECT_TRUE(engine.Application().physicsAutoSimulation);
    EXPECT_TRUE(engine.Application().garbageCollectionEnabled);
    EXPECT_EQ(hooks, (std::vector<std::string>{"shown-a", "shown-b", "hidden"}));
    EXPECT_EQ(adverts->loads, 2) << "the next advert is loaded";
}

TEST_F(AdManagerTest, EndingsThatPayNothing) {
    struct Case {
        const char* name;
        void (AdvertListener::*end)();
    };
    // Each round shows a new advert, so the second also proves that an ending without pay leaves
    // the manager able to show again.
    for (Case c : {Case{"hidden before the reward", &AdvertListener::OnRewardedHidden},
                   Case{"display failed", &AdvertListener::OnRewardedDisplayFailed}}) {
        SCOPED_TRACE(c.name);
        int paid = 0;
        int loadsBefore = adverts->loads;
        Show(&paid);
        adverts->Raise(c.end);
        adverts->Raise(&AdvertListener::OnRewardedReceivedReward);  // arrives after the end: lost
        Frames(1);
        EXPECT_EQ(paid, 0);
        EXPECT_FALSE(manager->IsAdShowing());
        EXPECT_EQ(engine.Time().timeScale, 1.0f);
        EXPECT_EQ(adverts->loads, loadsBefore + 1);
    }
}

TEST_F(AdManagerTest, ARequestWhileShowingOrWithNothingReadyIsForgotten) {
    int first = 0;
    int second = 0;
    Show(&first);
    // Made while the first advert is up, this request is dropped, not queued: the reward that
    // follows goes to the first one and the provider sees a single show.
    manager->ShowRewarded([&] { ++second; });
    Frames(1);
    adverts->Raise(&AdvertListener::OnRewardedReceivedReward);
    adverts->Raise(&AdvertListener::OnRewardedHidden);
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(adverts->shows, 1);

    // Nothing ready: one load, and the request does not wait for it.
    int loadsBefore = adverts->loads;
    int unpaid = 0;
    manager->ShowRewarded([&] { ++unpaid; });
    EXPECT_EQ(adverts->loads, loadsBefore + 1);
    adverts->ready = true;
    adverts->Raise(&AdvertListener::OnRewardedLoaded);
    Frames(3);
    EXPECT_EQ(adverts->shows, 1);
    EXPECT_FALSE(manager->IsAdShowing());

    // The next advert pays its own request only, never the one that did not show.
    int own = 0;
    Show(&own);
    adverts->Raise(&AdvertListener::OnRewardedReceivedReward);
    Frames(1);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(unpaid, 0);
}

TEST_F(AdManagerTest, FailedLoadsAreRetriedAfterGrowingWaitsOfRealTime) {
    EXPECT_EQ(AdManager::RetryDelay(1), 2.0f);
    // The waits run on real time: they run out under an advert's time scale of 0 too.
    engine.Time().timeScale = 0.0f;
    // The wait doubles with each failure in a row and stops growing at 64 s: attempt 1 waits 2,
    // attempt 5 waits 32, attempts 6 and 7 both wait 64.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (float delay : expected) {
        SCOPED_TRACE(delay);
        int loadsBefore = adverts->loads;
        adverts->Raise(&AdvertListener::OnRewardedLoadFailed);
        Frames(1);
        // Looks just before and just after the wait runs out. For 2 s that is about 120 frames:
        // after the one that handles the failure, 114 pass with no load, then 8 more reach 122 and
        // the load must have come. The margins absorb rounding in the summed frame times.
        int frames = static_cast<int>(delay / kFrame);
        Frames(frames - 6);
        EXPECT_EQ(adverts->loads, loadsBefore);
        Frames(8);
        EXPECT_EQ(adverts->loads, loadsBefore + 1);
    }
    // A successful load ends the run of failures, so the next failure would start again from the 2
    // s wait.
    adverts->Raise(&AdvertListener::OnRewardedLoaded);
    Frames(1);
    EXPECT_EQ(manager->RewardedRetryAttempt(), 0);
}

TEST_F(AdManagerTest, TheSceneGoingAwayUnderAnAdvertLeavesTheGameRunningAndDropsLateEvents) {
    int paid = 0;
    Show(&paid);
    engine.Scenes().Register(1, "Empty", [](Scene&) {});
    // The manager's scene goes away while its advert is up. From here the fixture's pointers to
    // scene objects are stale, so the checks read the engine and the provider.
    engine.Scenes().LoadSceneNow(1);
    Frames(1);
    EXPECT_EQ(adverts->listener, nullptr);
    EXPECT_EQ(engine.Time().timeScale, 1.0f);
    EXPECT_TRUE(engine.Application().physicsAutoSimulation);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdManagerTest, RegisteredCamerasAndCanvasesGoDarkUnderTheAdvert) {
    int paid = 0;
    Show(&paid);
    EXPECT_FALSE(camera->Enabled());
    EXPECT_FALSE(canvas->Enabled());
    adverts->Raise(&AdvertListener::OnRewardedHidden);
    Frames(1);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_TRUE(canvas->Enabled());

    // A registry switched off under the advert: its camera comes back at once, its canvas does not.
    Show(&paid);
    cameraRegistry->SetEnabled(false);
    canvasRegistry->SetEnabled(false);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_FALSE(canvas->Enabled());
    adverts->Raise(&AdvertListener::OnRewardedHidden);
    Frames(1);
    EXPECT_FALSE(canvas->Enabled());
}

TEST(MainThreadDispatcher, RunsAtOnceOnTheMainThreadAndPostsFromOthers) {
    int runs = 0;
    {
        Engine engine;
        MainThreadDispatcher::CaptureContext(engine);
        MainThreadDispatcher::Execute([&] { ++runs; });
        EXPECT_EQ(runs, 1);
        // From another thread the call is posted: Execute has returned by the end of the join, yet
        // the count stays at 1 until the tick below runs it.
        std::thread([&] { MainThreadDispatcher::Execute([&] { ++runs; }); }).join();
        EXPECT_EQ(runs, 1);
        engine.Tick(kFrame);
        EXPECT_EQ(runs, 2);
        // Released before the engine is destroyed, so the call after this block finds no context:
        // it logs the expected error and is dropped, leaving the count at 2.
        MainThreadDispatcher::ReleaseContext(engine);
    }
    testing::ExpectLoggedError expected("main-thread context was not found");
    std::thread([&] { MainThreadDispatcher::Execute([&] { ++runs; }); }).join();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace skarveld
