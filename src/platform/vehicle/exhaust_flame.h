#pragma once
/// When the exhaust of a car spits flame: a lift of the gas near the top of the rev range, or a strong
/// boost. The rule alone, so that it can be stepped without a car.

namespace skarveld {

class ExhaustFlame {
public:
    static constexpr float kGasLifted = 0.25f;  // gas at or below this counts as lifted
    static constexpr float kPopFromRpm = 5000.0f;
    static constexpr float kPopToRpm = 5500.0f;
    static constexpr float kPopTime = 0.5f;      // s of flame after a lift
    static constexpr float kBoostFlame = 0.75f;  // boost from which the pipes burn

    /// Advances one frame; returns whether the pipes flame.
    bool Step(float dt, float gas, float rpm, float boost, bool flamesEnabled);
    bool Flaming() const { return flaming_; }

private:
    float flameTime_ = 0.0f;
    bool flaming_ = false;
};

}  // namespace skarveld
