#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/online/advert_provider.h"
#include "platform/online/worker_thread.h"

namespace skarveld {

/// The desktop's advert service: a plain full-screen card with a countdown. Watched to the end it
/// pays; closed early it does not. Its events come from its own thread.
class LocalAdvertProvider final : public AdvertProvider {
public:
    static constexpr float kDefaultWatchSeconds = 5.0f;  // s of real time before the card pays
    static constexpr float kDefaultLoadSeconds = 0.5f;   // s of real time to "fetch" a card

    enum class CardState { None, Counting, Paid };

    LocalAdvertProvider();
    ~LocalAdvertProvider() override;

    void SetSdkKey(std::string_view key) override;
    void Initialize(std::function<void()> onInitialized) override;
    void LoadRewarded(std::string_view unitId) override;
    bool IsRewardedReady(std::string_view unitId) const override;
    void ShowRewarded(std::string_view unitId) override;
    void Subscribe(AdvertListener& listener) override;
    void Unsubscribe(AdvertListener& listener) override;

    // ---- the card, for the screen that draws it ----
    CardState Card() const { return card_.load(); }
    /// Whole seconds left on the countdown, rounded up; 0 once it paid.
    int SecondsLeft() const;
    /// The player closes the card: the hidden event follows, and no reward if it had not paid yet.
    void CloseCard();

    // ---- tuning, for tests and the settings ----
    void SetWatchSeconds(float seconds) { watchSeconds_ = seconds; }
    void SetLoadSeconds(float seconds) { loadSeconds_ = seconds; }
    /// With no fill every load fails.
    void SetFill(bool fill) { fill_ = fill; }

private:
    using Event = void (AdvertListener::*)();
    void Raise(Event event);
    static WorkerThread::Clock::duration Seconds(float seconds);

    mutable std::mutex listenersMutex_;  ///< Held while an event is delivered, so unsubscribing waits for it.
    std::vector<AdvertListener*> listeners_;
    std::atomic<bool> initialized_{false};
    std::atomic<bool> ready_{false};
    std::atomic<bool> loading_{false};
    std::atomic<CardState> card_{CardState::None};
    std::atomic<long long> cardEndsAt_{0};  ///< steady-clock ticks when the countdown runs out
    std::atomic<unsigned> showSerial_{0};   ///< tells a stale countdown job from the current one
    std::atomic<float> watchSeconds_{kDefaultWatchSeconds};
    std::atomic<float> loadSeconds_{kDefaultLoadSeconds};
    std::atomic<bool> fill_{true};
    std::string key_;
    WorkerThread worker_;  ///< Last: it joins before the state it reads goes away.
};

}  // namespace skarveld
