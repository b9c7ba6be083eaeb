/*
 * Each physics step drives toward the current target and then decides whether the target moves on:
 * to the road's next waypoint, through a junction to another road end, or to a fresh placement.
 * For a placement, ChangeRoute asks TrafficControl, which writes the route fields and sets
 * ComeFromSpawner; the car moves itself there in its next TargetControl. When the zone finds no
 * free spot the fields stay as they were, and the cause that asked can ask again. A separate task
 * measures the distance to the zone while the car is enabled.
 */
#include "core/traffic_car_control.h"

#include "car/car_assistant.h"
#include "core/traffic_control.h"
#include "core/waypoint_connect_point.h"
#include "core/waypoint_connector.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr float kKmhPerMs = 3.6f;
constexpr float kTurnAround = 180.0f;  // degrees of yaw for a car that drives its road backward

// A road keeps its settings on its first child, whichever of its waypoints is passed in. On null,
// ConnectingNewRoad falls back to lane 0 and no extra distance.
const WaypointConnectPoint* RoadSettings(const Object& waypoint) {
    const Object* road = waypoint.Parent();
    if (road == nullptr || road->ChildCount() == 0) return nullptr;
    return road->Child(0)->GetComponent<WaypointConnectPoint>();
}
}  // namespace

void TrafficCarControl::OnStart() {
    ASources = GetComponent<AudioSource>();
    RB = GetComponent<Rigidbody>();
    steering.Create(GameObject(), FollowObjectsParent.Get());
    // The curves are read once as templates. CarMove copies them and changes only the stiffness,
    // so their other values stay as the scene set them.
    if (Wheels[0]) frFriction = Wheels[0]->ForwardFriction();
    if (Wheels[1]) flFriction = Wheels[1]->ForwardFriction();
}

// Tied to enabling rather than to start, so a car that is switched off and on again resumes
// measuring; OnDisable has cancelled the earlier loop by then.
void TrafficCarControl::OnEnable() { StartDistanceControlRoutine(); }

void TrafficCarControl::OnDisable() { StopDistanceControlRoutine(); }

void TrafficCarControl::OnFixedUpdate() {
    CarLifeTime += Time().deltaTime;
    CarMove();
    TargetControl();
    // The states are compared first, so SetActive is called only on a change.
    if (Object* combo = ComboTrigger.Get(); combo != nullptr && combo->ActiveSelf() != ComboOn())
        combo->SetActive(ComboOn());
}

bool TrafficCarControl::ComboOn() const { return carAssistant && carAssistant->Speed > kComboSpeed; }

void TrafficCarControl::CarMove() {
    // Without a target or before the start step there is nothing to follow.
    if (!Target || !steering.Created()) return;
    const float dt = Time().deltaTime;
    // The offset stays positive in both directions: half a turn of yaw carries it to the other
    // side of the waypoint line, matching the negated offset that TrafficControl checks for an
    // opposite car.
    steering.Follow(*Target, OppositeWay ? kTurnAround : 0.0f, {LineOffset + MoreDistanceToCenterValue, 0.0f, 0.0f});
    const float steer = LookAtObject ? steering.SteerAngle(*LookAtObject) : 0.0f;
    Drive(dt);
    for (int front = 0; front < 2; ++front)
        if (Wheels[front]) Wheels[front]->SetSteerAngle(steer);
    if (DistanceToPlayer < kWheelAnimationRange)
        steering.PoseWheels(
            {WheelTransform[0].Get(), WheelTransform[1].Get(), WheelTransform[2].Get(), WheelTransform[3].Get()},
            TrafficCarSpeed, dt);
    // A car that has tipped is set on its wheels and placed elsewhere, once for each correction.
    for (int corrections = FollowSteering::KeepUpright(GameObject()); corrections > 0; --corrections) {
        ++reRoutes.tipped;
        ChangeRoute();
    }
    TrafficCarSpeed = RB ? Magnitude(RB->Velocity()) * kKmhPerMs : 0.0f;
    // A standing car plays at pitch 1, one at 60 km/h at pitch 2.
    if (ASources) ASources->pitch = TrafficCarSpeed * kEnginePitchPerKmh + 1.0f;
    const float stiffness = SpeedBoost ? kBoostedGripStiffness : kGripStiffness;
    if (Wheels[0]) {
        WheelFrictionCurve curve = flFriction;
        curve.stiffness = stiffness;
        Wheels[0]->SetForwardFriction(curve);
    }
    if (Wheels[1]) {
        WheelFrictionCurve curve = frFriction;
        curve.stiffness = stiffness;
        Wheels[1]->SetForwardFriction(curve);
    }
    if (TrafficCarSpeed < kStuckSpeed) {
        // Driving on does not clear the timer, so three separate halts of just over 1 s also get
        // the car placed again. Time spent braking behind another car counts too, and without a
        // Rigidbody the speed reads 0 and counts as standing.
        SpeedControlTimer += dt;
        if (SpeedControlTimer > kStuckTime) {
            SpeedControlTimer = 0.0f;
            ++reRoutes.stuck;
            ChangeRoute();
        }
    }
}

void TrafficCarControl::Drive(float dt) {
    const float gas = static_cast<float>(GasPressed);
    for (int front = 0; front < 2; ++front) {
        if (!Wheels[front]) continue;
        // Motor and brake exclude each other: gas 1 gives full torque and no brake, gas 0 the
        // reverse. The torque scales with the step, so 0.02 s gives 2e10 N·m.
        Wheels[front]->SetMotorTorque(kMotorTorquePerStep * dt * gas);
        Wheels[front]->SetBrakeTorque((1.0f - gas) * kBrakeTorque);
    }
    ShowBrakeLights();
}

void TrafficCarControl::ShowBrakeLights() {
    const bool braking = GasPressed == 0;
    MeshRenderer* lights = TailLights.Get();
    if (lights == nullptr || braking == brakeLightsShown_ || !LightNormal || !LightBrake) return;
    brakeLightsShown_ = braking;
    // Materials are matched by pointer, so only slots that hold the outgoing look are swapped and
    // the mesh's other slots keep theirs.
    for (std::shared_ptr<Material>& material : lights->materials)
        if (material == (braking ? LightNormal : LightBrake)) material = braking ? LightBrake : LightNormal;
}

void TrafficCarControl::TargetControl() {
    // A pending placement is carried out before the route is examined, so that TargetChange
    // measures its distance from the new place.
    if (ComeFromSpawner) Teleport();
    if (!Target) return;
    // On a road of six waypoints the last index is 5, so 1 to 4 are inner ones and 0 and 5 are
    // road ends. An end is handled as soon as it becomes the target, not on arrival.
    // ComeFromConnector exempts the end through which the car has just entered; without it the car
    // would turn into the junction again at once.
    if ((CurrentWayPoint > 0 && CurrentWayPoint < CurrentWaypointParentChildCount) || ComeFromConnector) {
        TargetChange();
    } else if (Target->GetComponent<WaypointConnectPoint>() != nullptr) {
        ConnectingNewRoad(*Target);
    } else {
        ++reRoutes.deadEnd;  // a road end without a junction
        ChangeRoute();
    }
}

void TrafficCarControl::Teleport() {
    // This makes the steering follow the new target; without it AimPoint would still lie beside
    // the old one.
    CarMove();
    ComeFromSpawner = false;
    if (!steering.Created()) return;
    Rigidbody* body = RB.Get();
    const float speed = body != nullptr ? Magnitude(body->Velocity()) : 0.0f;
    if (body != nullptr) body->SetKinematic(true);
    GameObject().SetPositionAndRotation(steering.AimPoint(), steering.followPoint->Rotation());
    if (body != nullptr) {
        // A placed car drives on at its speed along its new lane: the heading it had elsewhere, or a
        // spin, would throw it off the road.
        body->SetVelocity(GameObject().Forward() * speed);
        body->SetAngularVelocity(Vector3(0.0f));
        body->SetKinematic(false);
    }
}

void TrafficCarControl::TargetChange() {
    // The member Distance hides the free function of that name, hence the qualified call.
    Distance = ::skarveld::Distance(GameObject().Position(), Target->Position());
    // The car runs beside the waypoint line, so its lateral offset has to be part of the radius or
    // it might never arrive. With no extra distance, lane 0 arrives within 6 m and lane 1 within
    // 10 m.
    const float arrival =
        MoreDistanceToCenterValue + static_cast<float>(CurrentLine) * kLaneWidth + kInnerLane + kArrivalMargin;
    if (Distance >= arrival) return;
    const Object* road = Target->Parent();
    if (road == nullptr) return;
    CurrentWayPoint = Mathf::Clamp(CurrentWayPoint + (OppositeWay ? -1 : 1), 0, CurrentWaypointParentChildCount);
    if (Object* next = road->Child(CurrentWayPoint)) Target = next;
    // The flag falls only once the entry waypoint has been reached; from then on an end index
    // means a junction again.
    ComeFromConnector = false;
}

void TrafficCarControl::ConnectingNewRoad(Object& OldTarget) {
    const WaypointConnectPoint* end = OldTarget.GetComponent<WaypointConnectPoint>();
    WaypointConnector* junction = end != nullptr ? end->WaysConnector.Get() : nullptr;
    // A junction that offers no other road end cannot be turned into: the car is placed elsewhere.
    std::vector<int> choices;
    if (junction != nullptr)
        for (std::size_t i = 0; i < junction->ConnectPoint.size(); ++i) {
            const Object* other = junction->ConnectPoint[i].Get();
            // An end without a road is left out as well, because the code below uses the drawn
            // end's parent without a test.
            if (other != nullptr && other != &OldTarget && other->Parent() != nullptr)
                choices.push_back(static_cast<int>(i));
        }
    if (choices.empty()) {
        ++reRoutes.deadEnd;
        ChangeRoute();
        return;
    }
    ComeFromConnector = true;
    CurrentConnector = junction;
    // The draw is made among the usable ends, but the number kept is an index into ConnectPoint,
    // not into choices.
    RandomConnectPointNo =
        choices[static_cast<std::size_t>(GetEngine().Rand().Range(0, static_cast<int>(choices.size())))];
    Object& drawn = *junction->ConnectPoint[static_cast<std::size_t>(RandomConnectPointNo)];
    const WaypointConnectPoint* entry = drawn.GetComponent<WaypointConnectPoint>();
    // Entering at a road's first waypoint means counting up; any other end, or one without
    // settings, means counting down.
    OppositeWay = !(entry != nullptr && entry->FirstWaypoint);
    Target = &drawn;
    CurrentWayPoint = drawn.SiblingIndex();
    CurrentWaypointParentChildCount = drawn.Parent()->ChildCount() - 1;
    GasPressed = 1;
    const WaypointConnectPoint* road = RoadSettings(drawn);
    // The car keeps its lane through the junction unless the new road has only one.
    if (road == nullptr || !road->TwoLineWay) CurrentLine = 0;
    const float more = road != nullptr ? road->MoreDistanceToCenter : 0.0f;
    LineOffset = LaneOffset(CurrentLine);
    MoreDistanceToCenterValue = RoadOffset(CurrentLine, more);
}

void TrafficCarControl::ChangeRoute() {
    if (trafficControl) trafficControl->TrafficCarChangeRoute(GameObject());
}

void TrafficCarControl::StartDistanceControlRoutine() { StartTask(DistanceControlToPlayerAsync(), distanceControlCts); }

void TrafficCarControl::StopDistanceControlRoutine() { distanceControlCts.Cancel(); }

Task TrafficCarControl::DistanceControlToPlayerAsync() {
    for (;;) {
        if (TrafficControl* zone = trafficControl.Get()) {
            DistanceToPlayer = ::skarveld::Distance(zone->GameObject().Position(), GameObject().Position());
            // The zone rides on the player car, so this is in effect the distance to the player. A
            // car that finds no free spot asks again at the next check.
            if (DistanceToPlayer > kStrayDistance) {
                ++reRoutes.strayed;
                ChangeRoute();
            }
        }
        // The wait stands outside the zone test, so the loop yields even without a zone; otherwise
        // it would spin forever.
        co_await Delay(kDistanceCheckPeriod);
    }
}

}  // namespace skarveld
