/*
 * Turns two sticks into flight: touch joysticks and input devices are merged per axis and smoothed
 * into LeftJoystickValue and RightJoystickValue, which drive the rigidbody's velocity and the
 * object's rotation. The left stick flies forward and back with a matching pitch and turns; the
 * right one slides with a matching roll and climbs. The camera step comes last in OnLateUpdate
 * because it follows the pose just set. Entering a checkpoint trigger advances the current race
 * point.
 */
#include "missions/helicopter_player_control.h"

#include <algorithm>
#include <cmath>

#include "car/joystick_ui.h"
#include "core/game_control.h"
#include "missions/race_point.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
// Opposite inputs held together cancel out to 0.
float Pull(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

// Takes the input of larger magnitude per axis instead of the sum, so two sources do not add up:
// touch (0.2, 0.9) with devices (-1, 0) gives (-1, 0.9). On a tie the first argument wins.
Vector2 HelicopterPlayerControl::Combine(const Vector2& touch, const Vector2& devices) {
    return {std::clamp(Stronger(touch.x, devices.x), -1.0f, 1.0f),
            std::clamp(Stronger(touch.y, devices.y), -1.0f, 1.0f)};
}

Vector2 HelicopterPlayerControl::DeviceStick(bool left) const {
    const InputSystem* input = GetEngine().System<InputSystem>();
    if (input == nullptr) return {};
    if (left) {
        // W and S pitch forward and back, A and D turn; the pad's left stick and its d-pad do the same.
        const Vector2 keys{Pull(input->KeyHeld(Key::A), input->KeyHeld(Key::D)),
                           Pull(input->KeyHeld(Key::S), input->KeyHeld(Key::W))};
        const Vector2 pad{Stronger(input->PadValue(PadAxis::LeftX),
                                   Pull(input->PadHeld(PadButton::DpadLeft), input->PadHeld(PadButton::DpadRight))),
                          Stronger(input->PadValue(PadAxis::LeftY),
                                   Pull(input->PadHeld(PadButton::DpadDown), input->PadHeld(PadButton::DpadUp)))};
        return Combine(keys, pad);
    }
    // The arrows slide sideways and climb; the pad's right stick, its shoulders (slide) and the north and
    // south buttons (climb and sink) do the same.
    const Vector2 keys{Pull(input->KeyHeld(Key::Left), input->KeyHeld(Key::Right)),
                       Pull(input->KeyHeld(Key::Down), input->KeyHeld(Key::Up))};
    const Vector2 pad{Stronger(input->PadValue(PadAxis::RightX),
                               Pull(input->PadHeld(PadButton::LeftShoulder), input->PadHeld(PadButton::RightShoulder))),
                      Stronger(input->PadValue(PadAxis::RightY),
                               Pull(input->PadHeld(PadButton::South), input->PadHeld(PadButton::North)))};
    return Combine(keys, pad);
}

void HelicopterPlayerControl::OnLateUpdate() {
    const float dt = Time().deltaTime;
    const Vector2 left = Combine(LeftJoystick ? LeftJoystick->sonuc() : Vector2{}, DeviceStick(true));
    const Vector2 right = Combine(RightJoystick ? RightJoystick->sonuc() : Vector2{}, DeviceStick(false));
    // The smoothed values, not the raw sticks, feed the steps below, so a key press builds up
    // instead of jumping to full deflection.
    LeftJoystickValue += (left - LeftJoystickValue) * Mathf::Clamp01(kStickRate * dt);
    RightJoystickValue += (right - RightJoystickValue) * Mathf::Clamp01(kStickRate * dt);
    Object& self = GameObject();
    const Vector2 l = LeftJoystickValue;
    const Vector2 r = RightJoystickValue;
    DesiredVelocity = EnginePower * (self.Right() * r.x + self.Forward() * l.y + self.Up() * (r.y * kClimbShare));
    if (Rigidbody* body = HelicopterRigidbody.Get()) {
        const Vector3 velocity = body->Velocity();
        body->SetVelocity(velocity + (DesiredVelocity - velocity) * Mathf::Clamp01(kVelocityRate * dt));
    }
    Vector3 at = self.Position();
    // The position is written back only when the height leaves its range, so normal flight is left
    // to the rigidbody.
    if (at.y < 0.0f || at.y > kTopHeight) {
        at.y = std::clamp(at.y, 0.0f, kTopHeight);
        self.SetPosition(at);
    }
    const float yaw = self.EulerAngles().y;
    // Pitch and roll are set straight from the sticks, so releasing them levels the helicopter,
    // while yaw adds to the current heading and keeps it.
    self.SetEulerAngles({l.y * kTiltAtFullStick, yaw + l.x * kYawPerFrame, r.x * -kTiltAtFullStick});
    RotorStep(dt);
    CameraStep(dt);
}

void HelicopterPlayerControl::RotorStep(float dt) {
    // Closes a share of the remaining gap, so the spin-up slows as it nears full speed. The volume
    // below is the fraction of full speed and rises with it.
    RotorRpm += (kFullRotorRpm - RotorRpm) * Mathf::Clamp01(dt);
    if (MainRotor) MainRotor->Rotate({0.0f, RotorRpm, 0.0f});
    if (TailRotor) TailRotor->Rotate({RotorRpm, 0.0f, 0.0f});
    if (HelicopterSound) HelicopterSound->volume = RotorRpm / kFullRotorRpm;
}

void HelicopterPlayerControl::CameraStep(float dt) {
    Object* camera = FollowCamera.Get();
    if (camera == nullptr) return;
    const Object& self = GameObject();
    camera->SetPosition(camera->Position() +
                        (self.Position() - camera->Position()) * Mathf::Clamp01(kCameraFollowRate * dt));
    camera->SetRotation(Slerp(camera->Rotation(), self.Rotation(), std::min(kCameraTurnRate * dt, 1.0f)));
}

void HelicopterPlayerControl::OnTriggerEnter(Collider& other) {
    // A checkpoint whose collider is disabled does not count when it is touched.
    if (!other.GameObject().CompareTag("CheckPoint") || !other.Enabled()) return;
    if (gameControl && gameControl->CurrentRacePoint) gameControl->CurrentRacePoint->NextCheckpoint();
}

}  // namespace skarveld
