#pragma once

#include <functional>
#include <string>

#include "platform/online/advert_provider.h"
#include "platform/scene/component.h"
#include "services/action_hook.h"

namespace skarveld {

class GameUiController;

/// Keeps one rewarded advert loaded and shows it on request: the game stands still while it is on
/// screen, and the reward operation of the request runs on the main thread once the player earned it.
class AdManager final : public Component, private AdvertListener {
public:
    /// Shows an advert when one is ready; otherwise asks for one and forgets the request. Ignored while
    /// an advert shows. Offline it opens the offline panel instead.
    void ShowRewarded(std::function<void()> onRewardEarned, std::function<void()> onClosed = {});

    bool IsAdShowing() const { return isAdShowing; }
    int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
    /// The wait before the next load after `failures` failed loads in a row; s of real time.
    static float RetryDelay(int failures);

    ActionHook OnAdDisplayedAction;  ///< Raised when an advert is about to show.
    ActionHook OnAdHiddenAction;     ///< Raised once an advert ended and the game runs again.

    Injected<GameUiController> gameUiController{this};

private:
    void OnStart() override;
    void OnDestroy() override;

    void InitializeAds();
    void RegisterCallbacks();
    void LoadRewarded();
    Task RetryLoadRewarded(float delay);
    Task PrepareAndShowRewarded();
    void HandleAdExit();
    void EndAdvert();

    // The provider's events, on its threads; all but the first pass to the main thread.
    void OnRewardedLoaded() override;
    void OnRewardedLoadFailed() override;
    void OnRewardedDisplayFailed() override;
    void OnRewardedHidden() override;
    void OnRewardedReceivedReward() override;

    AdvertProvider* provider = nullptr;
    std::string rewardedAdUnitId;
    std::string SdkKey;
    int rewardedRetryAttempt = 0;
    int originalFrameRate = 0;
    bool isAdShowing = false;
    bool subscribed = false;
    std::function<void()> onRewardedSuccess;
    std::function<void()> onAdClosedCallback;
    TaskHandle retryRoutine;
    TaskHandle showRoutine;
    Ref<AdManager> self;  ///< What posted work checks, since the manager may be gone when it runs.
};

}  // namespace skarveld
