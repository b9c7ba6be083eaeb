/*
 * Plays the part of a rewarded-advert service with delayed jobs on one worker thread. A finished
 * load sets the ready flag, a show spends that flag and starts a countdown, and the countdown's
 * end moves the card from Counting to Paid and raises the reward. Closing the card ends the cycle.
 * Events go out from worker jobs through Raise, and atomics carry the card's state between
 * threads.
 */
#include "platform/online/local_advert_provider.h"

#include <algorithm>
#include <cmath>

namespace skarveld {

LocalAdvertProvider::LocalAdvertProvider() = default;
LocalAdvertProvider::~LocalAdvertProvider() = default;

WorkerThread::Clock::duration LocalAdvertProvider::Seconds(float seconds) {
    // Negative settings count as zero, so the job is due at once.
    return std::chrono::duration_cast<WorkerThread::Clock::duration>(
        std::chrono::duration<float>(std::max(0.0f, seconds)));
}

void LocalAdvertProvider::SetSdkKey(std::string_view key) { key_ = std::string(key); }

void LocalAdvertProvider::Initialize(std::function<void()> onInitialized) {
    worker_.Post([this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

void LocalAdvertProvider::LoadRewarded(std::string_view unitId) {
    (void)unitId;
    // The exchange stands last, so loading_ is set only when a load really starts. A call refused
    // here raises no event.
    if (!initialized_ || ready_ || loading_.exchange(true)) return;
    worker_.After(Seconds(loadSeconds_), [this] {
        loading_ = false;
        if (fill_) {
            ready_ = true;
            Raise(&AdvertListener::OnRewardedLoaded);
        } else {
            Raise(&AdvertListener::OnRewardedLoadFailed);
        }
    });
}

bool LocalAdvertProvider::IsRewardedReady(std::string_view unitId) const {
    (void)unitId;
    return ready_;
}

void LocalAdvertProvider::ShowRewarded(std::string_view unitId) {
    (void)unitId;
    if (!ready_.exchange(false) || card_ != CardState::None) {
        worker_.Post([this] { Raise(&AdvertListener::OnRewardedDisplayFailed); });
        return;
    }
    WorkerThread::Clock::duration watch = Seconds(watchSeconds_);
    // Written before card_, so a reader that sees Counting also finds this card's end time.
    cardEndsAt_ = (WorkerThread::Clock::now() + watch).time_since_epoch().count();
    unsigned serial = ++showSerial_;
    card_ = CardState::Counting;
    worker_.After(watch, [this, serial] {
        CardState counting = CardState::Counting;
        // A card shown with serial 1 and closed early leaves the serial at 2 and the next show
        // takes 3, so the old job's 1 no longer matches.
        if (serial != showSerial_ || !card_.compare_exchange_strong(counting, CardState::Paid)) return;
        Raise(&AdvertListener::OnRewardedReceivedReward);
    });
}

int LocalAdvertProvider::SecondsLeft() const {
    if (card_ != CardState::Counting) return 0;
    long long left = cardEndsAt_ - WorkerThread::Clock::now().time_since_epoch().count();
    double seconds = std::chrono::duration<double>(WorkerThread::Clock::duration(left)).count();
    // With 4.2 s left this gives 5.
    return std::max(0, static_cast<int>(std::ceil(seconds)));
}

void LocalAdvertProvider::CloseCard() {
    // Only the first close of a card gets past this, so the hidden event is raised once.
    if (card_.exchange(CardState::None) == CardState::None) return;
    ++showSerial_;  // a countdown still on its way pays nothing now
    worker_.Post([this] { Raise(&AdvertListener::OnRewardedHidden); });
}

void LocalAdvertProvider::Subscribe(AdvertListener& listener) {
    std::lock_guard lock(listenersMutex_);
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void LocalAdvertProvider::Unsubscribe(AdvertListener& listener) {
    std::lock_guard lock(listenersMutex_);
    std::erase(listeners_, &listener);
}

void LocalAdvertProvider::Raise(Event event) {
    // The mutex is not recursive, so a listener must not subscribe or unsubscribe from inside its
    // event.
    std::lock_guard lock(listenersMutex_);
    for (AdvertListener* listener : listeners_) (listener->*event)();
}

}  // namespace skarveld
