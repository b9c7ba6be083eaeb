/*
 * Limits the flame after a lift with a time budget that pressing the gas again restores, while a
 * strong boost flames regardless of it.
 */
#include "platform/vehicle/exhaust_flame.h"

namespace skarveld {

bool ExhaustFlame::Step(float dt, float gas, float rpm, float boost, bool flamesEnabled) {
    if (gas >= kGasLifted) flameTime_ = 0.0f;
    bool pop = flamesEnabled && rpm >= kPopFromRpm && rpm <= kPopToRpm && gas <= kGasLifted && flameTime_ <= kPopTime;
    flaming_ = pop || boost >= kBoostFlame;
    if (flaming_) flameTime_ += dt;
    return flaming_;
}

}  // namespace skarveld
