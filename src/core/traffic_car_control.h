#pragma once

#include <array>
#include <memory>

#include "car/follow_steering.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class AudioSource;
class CarAssistant;
class Material;
class MeshRenderer;
class Rigidbody;
class TrafficControl;
class WaypointConnector;

/// Drives one car of the traffic pool along the road graph on its own wheel colliders: it steers for
/// a point beside its target waypoint in its lane, brakes while something is in front of it, turns
/// into a random road at every junction and asks the zone to place it again when it tips over,
/// sticks, strays far from the player or meets a dead end.
class TrafficCarControl final : public Component {
public:
    static constexpr float kMotorTorquePerStep = 1e12f;  // N·m per second of step: grip alone bounds it
    static constexpr float kBrakeTorque = 2e12f;         // N·m, a full stop
    static constexpr float kLaneWidth = 4.0f;            // m between the lanes' aim lines
    static constexpr float kInnerLane = 2.6f;            // m from the waypoint line to lane 0
    static constexpr float kArrivalMargin = 3.4f;        // m beyond the lane offset that counts as arrived
    static constexpr float kOuterLaneSpread = 0.25f;     // share of the road's extra distance added to lane 1
    static constexpr float kGripStiffness = 4.0f;        // forward friction stiffness
    static constexpr float kBoostedGripStiffness = 10.0f;
    static constexpr float kStuckSpeed = 2.0f;            // km/h below which the car counts as standing
    static constexpr float kStuckTime = 3.0f;             // s of standing, added up, before it is placed again
    static constexpr float kWheelAnimationRange = 80.0f;  // m from the player within which wheels turn
    static constexpr float kStrayDistance = 260.0f;       // m from the zone beyond which the car is placed again
    static constexpr float kDistanceCheckPeriod = 2.0f;   // s
    static constexpr float kComboSpeed = 60.0f;           // km/h of the player above which near misses count
    static constexpr float kEnginePitchPerKmh = 1.0f / 60.0f;

    /// Lateral offset of lane `line` from the waypoint line on a road with extra distance `more`.
    static float LaneOffset(int line) { return static_cast<float>(line) * kLaneWidth + kInnerLane; }
    static float RoadOffset(int line, float more) { return more + more * kOuterLaneSpread * static_cast<float>(line); }

    void CarMove();
    void TargetControl();
    void TargetChange();
    void ConnectingNewRoad(Object& OldTarget);
    void StartDistanceControlRoutine();
    void StopDistanceControlRoutine();

    // ---- route, written by the zone when it places the car ----
    float Distance = 0.0f;  // m to the target waypoint
    int CurrentLine = 0;
    int CurrentWayPoint = 0;
    Ref<Object> Target;
    bool OppositeWay = false;
    float LineOffset = kInnerLane;           // m
    float MoreDistanceToCenterValue = 0.0f;  // m
    float CarLifeTime = 0.0f;                // s since the car was last placed
    bool ComeFromSpawner = false;
    bool ComeFromConnector = false;
    int CurrentWaypointParentChildCount = 0;  ///< Last waypoint index of the road.
    int GasPressed = 1;                       ///< 1 drive, 0 brake.
    Ref<WaypointConnector> CurrentConnector;
    int RandomConnectPointNo = 0;
    float DistanceToPlayer = 0.0f;   // m, refreshed every 2 s
    float TrafficCarSpeed = 0.0f;    // km/h
    float SpeedControlTimer = 0.0f;  // s spent below the stuck speed, added up

    // ---- scene data ----
    Ref<Object> LookAtObject;
    Ref<Object> FollowObjectsParent;
    std::array<Ref<WheelCollider>, 4> Wheels;   ///< FL, FR (driven, braked, steered), RL, RR.
    std::array<Ref<Object>, 4> WheelTransform;  ///< The visible wheels in the same order.
    Ref<Object> ComboTrigger;
    bool SpeedBoost = false;
    Ref<MeshRenderer> TailLights;                       ///< Glows brighter while braking, if set.
    std::shared_ptr<Material> LightNormal, LightBrake;  ///< Its two looks.

    /// Why the car asked to be placed again: the traffic's health in numbers.
    struct ReRouteCauses {
        int tipped = 0;
        int stuck = 0;
        int strayed = 0;
        int deadEnd = 0;
    };
    ReRouteCauses reRoutes;

    // ---- taken at start ----
    Ref<Rigidbody> RB;
    Ref<AudioSource> ASources;
    WheelFrictionCurve frFriction, flFriction;
    FollowSteering steering;  ///< FollowObj and FollowPoint.

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    Task DistanceControlToPlayerAsync();

    void ChangeRoute();
    void Drive(float dt);
    void ShowBrakeLights();
    void Teleport();
    bool ComboOn() const;

    Injected<CarAssistant> carAssistant{this};
    Injected<TrafficControl> trafficControl{this};
    CancellationSource distanceControlCts;
    bool brakeLightsShown_ = false;
};

}  // namespace skarveld
