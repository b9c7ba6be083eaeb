#pragma once
/// The nitro bottle: it drains while boosting and refills slowly once the boost is let go.

namespace skarveld {

class NitroReserve {
public:
    static constexpr float kFull = 100.0f;
    /// Boost buttons do nothing at or below this reserve, so a nearly empty bottle cannot flicker.
    static constexpr float kMinimumToBoost = 5.0f;

    float drainRate = 20.0f;   ///< per second while boosting
    float refillRate = 4.0f;   ///< per second once refilling
    float refillDelay = 1.5f;  ///< s after the boost before the bottle refills

    float Amount() const { return amount_; }
    void SetAmount(float amount);
    bool CanStartBoost() const { return amount_ > kMinimumToBoost; }

    /// Advances one step; returns the boost that really acts (0 once the bottle is empty).
    float Step(float dt, float boostInput);

private:
    float amount_ = kFull;
    float sinceBoost_ = 0.0f;
};

}  // namespace skarveld
