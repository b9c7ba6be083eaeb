#pragma once

#include <array>

#include "platform/math/math.h"
#include "platform/scene/ref.h"

namespace skarveld {

class Object;

/// The way the game steers the cars that it drives itself: a follow frame sits on the target's pose,
/// an aim point rides in it at a fixed offset, a look-at object under the car turns toward the aim
/// point and its yaw becomes the front wheels' steer angle. The visible wheels aim at the same point.
class FollowSteering {
public:
    static constexpr float kWheelYawLimit = 30.0f;       // degrees either side that a visible wheel shows
    static constexpr float kPitchLimit = 30.0f;          // degrees of nose up or down before the car is set level
    static constexpr float kRollLimit = 20.0f;           // degrees of lean before the car is set upright
    static constexpr float kWheelSpinPerKmh = -2000.0f;  // degrees per second of step, per km/h

    /// Makes the follow frame (named after the car with " FollowObj") under `parent` and its aim point.
    void Create(Object& car, Object* parent);
    bool Created() const { return static_cast<bool>(followObj); }

    /// Puts the follow frame on the target's pose, turned by `extraYaw` degrees, and the aim point at
    /// `aimOffset` in it.
    void Follow(const Object& target, float extraYaw, const Vector3& aimOffset);
    /// Turns the look-at object toward the aim point at the car's own height and returns its local yaw
    /// in degrees, 0..360: the steer angle for the front wheels.
    float SteerAngle(Object& lookAt) const;
    /// Aims the visible front-left wheel at the aim point within the yaw limit and spins it by the speed;
    /// the front-right wheel copies it and the rear wheels copy only its spin. Order: FL, FR, RL, RR.
    void PoseWheels(const std::array<Object*, 4>& wheels, float speedKmh, float dt) const;
    /// Levels a car pitched beyond the limit, then sets upright a car rolled beyond the limit; returns
    /// how many of the two corrections were needed.
    static int KeepUpright(Object& car);

    Vector3 AimPoint() const;

    Ref<Object> followObj;    ///< On the target's pose.
    Ref<Object> followPoint;  ///< The aim point, a child of the follow frame.
};

}  // namespace skarveld
