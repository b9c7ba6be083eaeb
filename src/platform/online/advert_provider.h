#pragma once
/// The rewarded-advert service as the game sees it: load, ask whether one is ready, show, and the
/// events that report the outcome. Events may arrive on any thread.

#include <functional>
#include <string>
#include <string_view>

namespace skarveld {

/// Receives an advert provider's events, on whatever thread the provider raises them.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void OnRewardedLoaded() {}
    virtual void OnRewardedLoadFailed() {}
    virtual void OnRewardedDisplayFailed() {}
    virtual void OnRewardedHidden() {}
    virtual void OnRewardedReceivedReward() {}
};

class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;

    virtual void SetSdkKey(std::string_view key) = 0;
    /// Starts the service; `onInitialized` runs once it is ready, on any thread.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void LoadRewarded(std::string_view unitId) = 0;
    virtual bool IsRewardedReady(std::string_view unitId) const = 0;
    virtual void ShowRewarded(std::string_view unitId) = 0;

    /// After `Unsubscribe` returns, the listener is called no more, so it may be destroyed.
    virtual void Subscribe(AdvertListener& listener) = 0;
    virtual void Unsubscribe(AdvertListener& listener) = 0;
};

}  // namespace skarveld
