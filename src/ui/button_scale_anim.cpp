#include "ui/button_scale_anim.h"

#include <cmath>

#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr float kDozePulseRate = 6.0f;   // rad/s
constexpr float kDozePulseSize = 0.01f;  // share of the scale
constexpr float kPulseRate = 12.0f;      // rad/s
constexpr float kPulseSize = 0.04f;
constexpr float kDozeSpin = -30.0f;  // degrees per second
constexpr float kSpin = -60.0f;      // degrees per second
}  // namespace

void buttonScaleAnim::OnUpdate() {
    // Scaled time, so the pulse stands still while the game is paused.
    float t = static_cast<float>(Time().time);
    scaleValue =
        HalfDoze ? 1.0f + std::sin(t * kDozePulseRate) * kDozePulseSize : 1.0f + std::sin(t * kPulseRate) * kPulseSize;
    GameObject().SetLocalScale(Vector3(scaleValue));
    if (RotateZ) {
        Vector3 angles = GameObject().LocalEulerAngles();
        angles.z += (HalfDoze ? kDozeSpin : kSpin) * Time().deltaTime;
        GameObject().SetLocalEulerAngles(angles);
    }
}

}  // namespace skarveld
