#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class AudioSource;
class GameControl;
class JoystickUI;
class Rigidbody;

/// The helicopter that the player flies in the helicopter mission: the left stick pitches forward and
/// turns, the right stick slides sideways and climbs. The two on-screen sticks, the keys and a gamepad
/// all move the same sticks. It passes the mission's gates as a car does.
class HelicopterPlayerControl final : public Component {
public:
    static constexpr float kStickRate = 2.0f;        // of the way to the stick's position per second
    static constexpr float kVelocityRate = 4.0f;     // of the way to the asked velocity per second
    static constexpr float kClimbShare = 0.5f;       // of the engine power that full climb gives
    static constexpr float kTopHeight = 120.0f;      // m
    static constexpr float kTiltAtFullStick = 8.0f;  // degrees of pitch and roll
    static constexpr float kYawPerFrame = 2.0f;      // degrees per frame at full turn
    static constexpr float kFullRotorRpm = 66.0f;    // degrees of rotor turn per frame
    static constexpr float kCameraFollowRate = 5.0f;
    static constexpr float kCameraTurnRate = 4.0f;

    /// The stick position that the devices ask for: the on-screen stick, or the keys and the gamepad
    /// where they push further; each axis -1..1.
    static Vector2 Combine(const Vector2& touch, const Vector2& devices);

    // ---- scene data ----
    Ref<Rigidbody> HelicopterRigidbody;
    float EnginePower = 30.0f;  ///< m/s per unit of stick
    Ref<Object> MainRotor;
    Ref<Object> TailRotor;
    Ref<AudioSource> HelicopterSound;
    Ref<JoystickUI> LeftJoystick;
    Ref<JoystickUI> RightJoystick;
    Ref<Object> FollowCamera;

    // ---- state ----
    float RotorRpm = 0.0f;
    Vector3 DesiredVelocity{};
    Vector2 LeftJoystickValue{};
    Vector2 RightJoystickValue{};

private:
    void OnLateUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    Vector2 DeviceStick(bool left) const;
    void RotorStep(float dt);
    void CameraStep(float dt);

    Injected<GameControl> gameControl{this};
};

}  // namespace skarveld
