#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class Animator;
class CarAssistant;
class EngineSound;
class Material;
class MeshRenderer;

/// The data sheet of one car body: where its parts sit, which material slots take paint and tint,
/// what kind of car it is and which mission extras it carries. It also runs the few motions that
/// belong to a body: the motorcycle's lean, the trailer's lock and camera, the passenger's walk.
class CarInfo final : public Component {
public:
    /// What the motorcycle lean reads from the vehicle controller each frame.
    struct RideState {
        float velocityAngle = 0.0f;    ///< The controller's velocity angle.
        float speed = 0.0f;            ///< km/h
        float steerInput = 0.0f;       ///< -1..1
        Quaternion rearWheelRotation;  ///< World rotation of the rear-left wheel model.
    };

    // ---- body ----
    Vector3 BodyPos{0.0f};
    Vector3 BodyScale{1.0f};
    Ref<MeshRenderer> BodyMesh;
    int BodyMatIndex = 0;
    int WindowMatIndex = 0;

    // ---- anchors ----
    Ref<Object> SpoilerPosition;
    Ref<Object> PlatePosition;
    Ref<Object> FlameParent;
    Ref<Object> ExhaustFlame;
    Ref<Object> NitroFlame;
    Vector3 SpoilerScale{0.0f};
    Vector3 FRWheelPosition{0.0f};
    Vector3 FLWheelPosition{0.0f};
    Vector3 RRWheelPosition{0.0f};
    Vector3 RLWheelPosition{0.0f};
    Vector3 WheelScale{0.0f};
    Vector3 NeonPosition{0.0f};
    Vector3 NeonScale{0.0f};

    // ---- kind and lights ----
    bool isSpecialCar = false;  ///< A mission car: takes no paint, skin or window tint.
    Ref<MeshRenderer> CarLightMesh;
    std::shared_ptr<Material> LightNormal;
    std::shared_ptr<Material> LightBrake;

    // ---- motorcycle ----
    bool isMotorcycle = false;
    Ref<Object> MotoWheel1;
    Ref<Object> MotoWheel2;
    Ref<Animator> MotorRider;

    // ---- mission extras ----
    Ref<Object> TruckTrailer;
    Ref<Object> LimousinePassanger;
    Ref<Animator> MotorPassangerRider;

    // ---- run-time state ----
    float MotorRotateLerp = 0.0f;      ///< degrees of lean now
    float PassengerInCarTimer = 0.0f;  ///< s the passenger has walked

    // ---- chase camera and chassis ----
    float CarCameraDistance = 5.4f;  // m
    float CarCameraHeight = 1.0f;    // m
    /// Where the chase camera looks, from the origin along the heading (m): over the load of a long rig.
    Vector3 CarCameraPivot{0.0f, 1.0f, 0.0f};
    Ref<Object> BrakeTrailLeft;
    Ref<Object> BrakeTrailRight;
    Vector3 CarColliderScale{0.0f};
    Vector3 HoodCameraPosition{0.0f};
    std::vector<EngineSound*> engineSounds;  ///< Exterior first, then interior.

    /// One frame of the motorcycle's lean and riders, from the controller's state.
    void LeanMotorcycle(const RideState& ride, float dt);

private:
    void OnAwake() override;
    void OnUpdate() override;
    void HoldTrailer();
    /// Puts the chase camera behind and above the hitched trailer, wherever its load ends.
    void FrameTrailer(const Object& trailer);
    void WalkPassenger(float dt);

    Injected<CarAssistant> carAssistant{this};
};

}  // namespace skarveld
