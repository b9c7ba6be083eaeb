#include "platform/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

#include "platform/math/math.h"

namespace skarveld {
namespace {

// The share of the crank torque that reaches the road. With the torque that the game writes (200 N·m
// from a standstill, growing with speed) the whole of it gives a base car 0 to 100 km/h in about
// seven seconds, near the grip of the rear tyres.
constexpr float kDriveEfficiency = 1.0f;
constexpr float kReverseEngageSpeed = 3.0f;  // km/h below which the brake pedal selects reverse
constexpr float kPedalEngaged = 0.1f;        // pedal travel that counts as pressed
constexpr float kRpmFollowRate = 12.0f;      // 1/s, how fast the needle follows the wheels

}  // namespace

Drivetrain::Drivetrain() : gearRatios{3.1f, 2.1f, 1.55f, 1.2f, 0.97f, 0.8f} { Reset(); }

void Drivetrain::Reset() {
    gear_ = 0;
    direction_ = 1;
    rpm_ = minEngineRpm;
    shiftTimer_ = 0.0f;
    forwardSpeed_ = 0.0f;
}

float Drivetrain::RpmPerKmh(float ratio) const {
    if (gearRatios.empty() || maxSpeed <= 0.0f) return 0.0f;
    // The top gear meets the limiter at the top speed; other gears turn faster in proportion.
    return maxEngineRpm / maxSpeed * ratio / gearRatios.back();
}

void Drivetrain::Step(float dt, float forwardSpeed, float gas, float brake) {
    forwardSpeed_ = forwardSpeed;
    int topGear = std::max(0, static_cast<int>(gearRatios.size()) - 1);
    gear_ = std::clamp(gear_, 0, topGear);

    // Reverse is chosen by holding the brake at a standstill, forward again by the gas.
    if (std::fabs(forwardSpeed) < kReverseEngageSpeed) {
        if (direction_ > 0 && brake > kPedalEngaged && gas <= 0.0f) {
            direction_ = -1;
            gear_ = 0;
        } else if (direction_ < 0 && gas > kPedalEngaged && brake <= 0.0f) {
            direction_ = 1;
            gear_ = 0;
        }
    }

    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    float ratio = direction_ > 0 ? (gearRatios.empty() ? 1.0f : gearRatios[gear_]) : reverseRatio;
    float wheelRpm = std::fabs(forwardSpeed) * RpmPerKmh(ratio);
    if (direction_ > 0 && !ChangingGear()) {
        if (wheelRpm > shiftUpRpm && gear_ < topGear && Throttle(gas, brake) > 0.0f) {
            ++gear_;
            shiftTimer_ = shiftTime;
        } else if (wheelRpm < shiftDownRpm && gear_ > 0) {
            --gear_;
            shiftTimer_ = shiftTime;
        }
    }

    // Free of load the engine revs with the pedal; on the road it turns with the wheels.
    float throttle = Throttle(gas, brake);
    float target = std::max(wheelRpm, minEngineRpm + throttle * (maxEngineRpm - minEngineRpm) * 0.25f);
    target = Mathf::Clamp(target, minEngineRpm, maxEngineRpm);
    rpm_ = Mathf::Lerp(rpm_, target, kRpmFollowRate * dt);
}

float Drivetrain::WheelTorque(float throttle) const {
    if (ChangingGear() || throttle <= 0.0f || gearRatios.empty()) return 0.0f;
    if (direction_ > 0) {
        float wheelRpm = std::fabs(forwardSpeed_) * RpmPerKmh(gearRatios[gear_]);
        if (wheelRpm >= maxEngineRpm) return 0.0f;  // the limiter
        return engineTorque * gearRatios[gear_] * finalDriveRatio * kDriveEfficiency * throttle;
    }
    if (-forwardSpeed_ >= maxReverseSpeed) return 0.0f;
    return -engineTorque * reverseRatio * finalDriveRatio * kDriveEfficiency * throttle;
}

}  // namespace skarveld
