#include "services/ad_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/online/main_thread_dispatcher.h"
#include "platform/online/online_services.h"
#include "platform/scene/engine.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kMaximumRetryExponent = 6;  // the wait stops growing at 2^6 = 64 s
constexpr int kAdvertFrameRate = 5;       // frames a second while the advert has the screen
}  // namespace

float AdManager::RetryDelay(int failures) {
    return std::pow(2.0f, static_cast<float>(std::clamp(failures, 0, kMaximumRetryExponent)));
}

void AdManager::OnStart() {
    self = this;
    const Settings& settings = GetEngine().GetSettings();
    rewardedAdUnitId = settings.advertUnitId;
    SdkKey = settings.advertKey;
    if (OnlineServices* services = OnlineServices::Of(GetEngine())) provider = &services->Adverts();
    InitializeAds();
}

void AdManager::OnDestroy() {
    if (provider != nullptr && subscribed) provider->Unsubscribe(*this);
    subscribed = false;
    // A scene that goes away under an advert must not leave the next one frozen.
    if (isAdShowing) {
        onRewardedSuccess = nullptr;
        onAdClosedCallback = nullptr;
        HandleAdExit();
    }
}

void AdManager::InitializeAds() {
    if (provider == nullptr) return;
    provider->SetSdkKey(SdkKey);
    Ref<AdManager> manager = self;
    // The report comes on the provider's thread; the provider outlives every scene, so subscribing and
    // loading from there is safe, but the manager may be gone by then.
    provider->Initialize([this, manager] {
        MainThreadDispatcher::Execute([this, manager] {
            if (!manager) return;
            RegisterCallbacks();
            LoadRewarded();
        });
    });
}

void AdManager::RegisterCallbacks() {
    if (subscribed) return;
    provider->Subscribe(*this);
    subscribed = true;
}

void AdManager::LoadRewarded() {
    if (provider != nullptr) provider->LoadRewarded(rewardedAdUnitId);
}

void AdManager::OnRewardedLoaded() {
    // Arrives on the provider's thread; the count is read again only on the main thread after a
    // failure, which the provider raises after this.
    MainThreadDispatcher::Execute([manager = self] {
        if (AdManager* live = manager.Get()) live->rewardedRetryAttempt = 0;
    });
}

void AdManager::OnRewardedLoadFailed() {
    MainThreadDispatcher::Execute([manager = self] {
        AdManager* live = manager.Get();
        if (live == nullptr) return;
        ++live->rewardedRetryAttempt;
        float delay = RetryDelay(live->rewardedRetryAttempt);
        live->retryRoutine.Cancel();
        live->retryRoutine = live->StartTask(live->RetryLoadRewarded(delay));
    });
}

Task AdManager::RetryLoadRewarded(float delay) {
    co_await DelayRealtime(delay);
    LoadRewarded();
}

void AdManager::ShowRewarded(std::function<void()> onRewardEarned, std::function<void()> onClosed) {
    if (isAdShowing) return;
    if (!GetEngine().InternetReachable()) {
        if (gameUiController && gameUiController->OfflinePanel) gameUiController->OfflinePanel->SetActive(true);
        return;
    }
    if (provider == nullptr || !provider->IsRewardedReady(rewardedAdUnitId)) {
        LoadRewarded();
        return;
    }
    isAdShowing = true;
    onRewardedSuccess = std::move(onRewardEarned);
    onAdClosedCallback = std::move(onClosed);
    showRoutine.Cancel();
    showRoutine = StartTask(PrepareAndShowRewarded());
}

Task AdManager::PrepareAndShowRewarded() {
    Engine& engine = GetEngine();
    if (!OnAdDisplayedAction.Empty()) OnAdDisplayedAction.Raise();
    engine.Time().timeScale = 0.0f;
    if (AudioSystem* audio = engine.System<AudioSystem>()) audio->SetPaused(true);
    originalFrameRate = engine.Application().targetFrameRate;
    engine.Application().targetFrameRate = kAdvertFrameRate;
    engine.Application().physicsAutoSimulation = false;
    engine.Assets().UnloadUnused();
    co_await NextFrame();
    engine.Application().garbageCollectionEnabled = false;
    provider->ShowRewarded(rewardedAdUnitId);
}

void AdManager::OnRewardedReceivedReward() {
    MainThreadDispatcher::Execute([manager = self] {
        AdManager* live = manager.Get();
        if (live == nullptr) return;
        // Taken before it runs: a reward operation that asks for the next advert keeps that one's.
        std::function<void()> reward = std::exchange(live->onRewardedSuccess, nullptr);
        if (reward) reward();
    });
}

void AdManager::OnRewardedHidden() {
    MainThreadDispatcher::Execute([manager = self] {
        if (AdManager* live = manager.Get()) live->EndAdvert();
    });
}

void AdManager::OnRewardedDisplayFailed() {
    MainThreadDispatcher::Execute([manager = self] {
        if (AdManager* live = manager.Get()) live->EndAdvert();
    });
}

void AdManager::EndAdvert() {
    onRewardedSuccess = nullptr;
    MainThreadDispatcher::Execute([this] { HandleAdExit(); });
    LoadRewarded();
}

void AdManager::HandleAdExit() {
    Engine& engine = GetEngine();
    engine.Application().garbageCollectionEnabled = true;
    engine.Time().timeScale = 1.0f;
    if (AudioSystem* audio = engine.System<AudioSystem>()) audio->SetPaused(false);
    engine.Application().physicsAutoSimulation = true;
    if (isAdShowing) engine.Application().targetFrameRate = originalFrameRate;
    isAdShowing = false;
    if (std::function<void()> closed = std::exchange(onAdClosedCallback, nullptr)) closed();
    if (!OnAdHiddenAction.Empty()) OnAdHiddenAction.Raise();
}

}  // namespace skarveld
