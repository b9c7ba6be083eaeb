#pragma once
/// The camera that follows the player's car: behind it (third person), on the hood (first person)
/// or beside a front wheel. Behind the car it trails smoothly, leans into slides and keeps out of walls
/// and other cars: what stands between the car and the wanted spot draws the camera in along the way
/// to it, quickly but without a jump, and it eases back out once the way is clear. A hard knock plays a
/// camera reaction through the game. It drives the render camera on its object (adding one when there
/// is none), follows the car where it is drawn between physics steps, and widens the view with speed.

#include <string_view>

#include "platform/scene/component.h"
#include "platform/vehicle/vehicle_game_hooks.h"

namespace skarveld {

class VehicleController;
class VehicleScene;

enum class CameraMode { ThirdPerson = 0, FirstPerson = 1, Wheel = 2 };

class ChaseCamera final : public Component {
public:
    static constexpr std::string_view kCrashSmall = "CameraCrashSmall";
    static constexpr std::string_view kCrashMedium = "CameraCrashMedium";
    static constexpr std::string_view kCrashHigh = "CameraCrashHigh";
    static constexpr float kCrashMediumSpeed = 30.0f;  // m/s of relative speed
    static constexpr float kCrashHighSpeed = 50.0f;    // m/s

    // ---- third-person view, written by the game each step ----
    float tpsDistance = 6.0f;              ///< m behind the car
    float tpsHeight = 2.0f;                ///< m above the car
    float tpsRotationDamping = 3.0f;       ///< 1/s, how fast the camera swings round behind
    float tpsTiltMaximum = 15.0f;          ///< degrees of lean in a slide
    float tpsOffsetX = 0.0f;               ///< m sideways
    float tpsOffsetY = 0.0f;               ///< m up
    float tpsMaxZDistanceOffset = 200.0f;  ///< m the camera may fall back at speed
    float tpsPitch = 7.0f;                 ///< degrees the view looks down
    /// The point that the view looks at and from which the way to the camera is kept clear, in metres
    /// from the car's origin along the trailing heading (x right, y up, z ahead). A long vehicle
    /// moves it back and up, over its load.
    Vector3 tpsPivot{0.0f, 1.0f, 0.0f};
    /// The layers that keep the camera out: the walls and the ground, not the car.
    std::uint32_t occluderMask = 0xffffffffu;

    float fieldOfView = 60.0f;       ///< degrees at a standstill
    float speedFieldOfView = 12.0f;  ///< degrees wider at 250 km/h and beyond

    /// The point on the car where the hood view sits, in the car's space.
    Vector3 hoodOffset{0.0f, 1.1f, 0.5f};
    /// The point beside the front-left wheel for the wheel view, in the car's space.
    Vector3 wheelOffset{-1.45f, 0.45f, 0.9f};

    CameraMode Mode() const { return mode_; }
    void SetMode(CameraMode mode);
    /// The car followed; the vehicle scene's active vehicle when none is set.
    VehicleController* Target() const;
    void SetTarget(VehicleController* target);
    /// An anchor on the car body that the hood view takes instead of the offset.
    void SetHoodAnchor(Object* anchor) { hoodAnchor_ = anchor; }

    /// A collision of the followed car at a relative speed (m/s).
    void OnVehicleCrash(float relativeSpeed);

    /// Puts the camera behind the car at once, without smoothing (after a teleport).
    void Snap();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    /// Where the car is drawn this frame: between its last two physics poses when its body interpolates.
    void DrawnPose(VehicleController& car, Vector3& position, Quaternion& rotation) const;
    void FollowBehind(VehicleController& car, const Vector3& at, const Quaternion& facing, float dt, bool snap);
    void SitOn(VehicleController& car, const Vector3& at, const Quaternion& facing, const Vector3& offset,
               Object* anchor);
    /// The camera's spot on the way from the pivot to the wanted spot, drawn in for what is in the way.
    Vector3 KeepOutOfWalls(const Vector3& pivot, const Vector3& wanted, float dt, bool snap);
    /// How far a sphere of this radius travels from a point along a direction before it touches
    /// something other than the followed car; `length` when nothing is in the way.
    float ClearLength(const Vector3& from, const Vector3& direction, float length, float radius) const;
    /// The camera's reach: the sphere round it that holds the corners of its near plane.
    float ProbeRadius() const;

    Injected<VehicleGameHooks> hooks{this};
    Injected<VehicleScene> vehicleScene{this};
    CameraMode mode_ = CameraMode::ThirdPerson;
    Ref<VehicleController> target_;
    Ref<Object> hoodAnchor_;
    float yaw_ = 0.0f;     ///< Degrees, the smoothed heading behind the car.
    float tilt_ = 0.0f;    ///< Degrees of lean now.
    float pullIn_ = 0.0f;  ///< m nearer to the pivot than wanted, for what is in the way.
    bool snapNext_ = true;
    Vector3 stepStartPosition_{0.0f};  ///< The car's pose when the last physics step began.
    Quaternion stepStartRotation_ = Identity();
    bool stepStartValid_ = false;
};

}  // namespace skarveld
