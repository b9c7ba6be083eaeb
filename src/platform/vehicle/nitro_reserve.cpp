/*
 * Drains the reserve while boost is applied and refills it once a delay has passed without
 * boosting.
 */
#include "platform/vehicle/nitro_reserve.h"

#include "platform/math/math.h"

namespace skarveld {

void NitroReserve::SetAmount(float amount) {
    amount_ = Mathf::Clamp(Mathf::IsFinite(amount) ? amount : 0.0f, 0.0f, kFull);
}

float NitroReserve::Step(float dt, float boostInput) {
    float boost = Mathf::Clamp01(boostInput);
    if (boost > 0.0f && amount_ > 0.0f) {
        amount_ = Mathf::Clamp(amount_ - drainRate * boost * dt, 0.0f, kFull);
        sinceBoost_ = 0.0f;
        return boost;
    }
    // Holding boost on an empty reserve lands here too, so that time counts towards the refill
    // delay.
    sinceBoost_ += dt;
    if (sinceBoost_ >= refillDelay) amount_ = Mathf::Clamp(amount_ + refillRate * dt, 0.0f, kFull);
    return 0.0f;
}

}  // namespace skarveld
