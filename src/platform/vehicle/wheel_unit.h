#pragma once
/// One wheel of the player's car: the wheel collider that carries it, the visible wheel that follows
/// it with its camber, and the ground effects of a sliding tyre (skid marks, smoke, squeal).

#include "platform/scene/component.h"
#include "platform/vehicle/vehicle_game_hooks.h"

namespace skarveld {

class VehicleController;
class VehicleScene;
class WheelCollider;
struct GroundFriction;

/// Where the marks, smoke and sound of a sliding tyre go; the drawing and sound layers implement it.
class TyreEffects {
public:
    virtual ~TyreEffects() = default;
    /// One step of a skid mark at a ground point; intensity 0 ends the current mark.
    virtual void Skid(const Vector3& point, const Vector3& normal, float intensity) = 0;
    /// The smoke emission of the tyre, 0..1.
    virtual void Smoke(const Vector3& point, float rate) = 0;
    /// The squeal volume, 0..1.
    virtual void Squeal(float volume) = 0;
};

enum class WheelPosition { FrontLeft, FrontRight, RearLeft, RearRight, Front, Rear };

class WheelUnit final : public Component {
public:
    WheelPosition position = WheelPosition::FrontLeft;
    bool steers = false;
    bool drives = false;
    bool handbrakeActs = false;
    /// Degrees the visible wheel leans in at the top; positive tilts its top toward the car.
    float camber = 0.0f;
    /// The visible wheel, moved to the collider's pose every frame.
    Ref<Object> model;
    TyreEffects* effects = nullptr;

    WheelCollider* Collider() const;
    bool IsFront() const;
    bool IsLeft() const;
    bool IsGrounded() const;
    /// How hard the tyre slides, 0..1, from the last physics step.
    float SlideIntensity() const { return slide_; }

    /// Puts the ground effects (the children of this object) on the car's centre line for a
    /// motorcycle body, on the wheel otherwise.
    void ParticleRefresh();

    // Driven by the controller in its physics step.
    void ApplyGroundFriction(const GroundFriction* ground, float sidewaysFactor);
    void UpdateEffects(bool leavesSkidmarks);

private:
    void OnAwake() override;
    void OnLateUpdate() override;

    Injected<VehicleGameHooks> hooks{this};
    WheelCollider* collider_ = nullptr;
    float baseForwardStiffness_ = 1.0f;
    float baseSidewaysStiffness_ = 1.0f;
    float slipThreshold_ = 0.25f;
    float slide_ = 0.0f;
};

}  // namespace skarveld
