/*
 * Steers one race rival frame by frame: a navigation agent finds the path, while this code sets
 * its destination, speed, turn rate and acceleration and lays the detached car body on the ground.
 * SetTransform resets the rival and leaves it waiting; once AiRaceStart is set, Race runs while a
 * race point is current, and NextCheckpoint hands over to Roam through FreeCityDrive when it finds
 * no further checkpoint. Target is the place being driven to in both states, and clearing it makes
 * the next step choose a new one. Body, marker and wheels are updated in both states and while
 * waiting.
 */
#include "missions/ai_racer_control.h"

#include <algorithm>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "missions/race_point.h"
#include "platform/audio/audio_source.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kQuietVolume = 0.01f;  // engine volume up to the quiet speed
constexpr float kVolumeRange = 0.29f;
constexpr float kQuietSpeed = 18.0f;
constexpr float kVolumeSpeedRange = 20.0f;
constexpr float kSpeedValueRate = 0.5f;  // of the way to the divisor's goal per second
constexpr float kMinRandomSpeed = 3.0f;
constexpr float kMaxRandomSpeed = 4.2f;
constexpr float kTurnPerKmh = 6.0f;
constexpr float kMinTurn = 80.0f;
constexpr float kMaxTurn = 8000.0f;
constexpr float kAccelerationDivisor = 3.0f;
constexpr float kMinAcceleration = 18.0f;
constexpr float kMaxAcceleration = 800.0f;
constexpr float kRoamDivisor = 9.0f;
constexpr float kRoamFloor = 25.0f;
constexpr float kRoamTurnPerMetre = 50.0f;
constexpr float kRayLift = 2.0f;        // m above the agent where the ground ray starts
constexpr float kRayLength = 20.0f;     // m
constexpr float kBodyClearance = 0.1f;  // m between the ground and the body
constexpr float kMarkerPerMetre = 1.0f / 34.0f;
constexpr float kWheelSpin = -20000.0f;  // degrees per second per unit of spin rate
constexpr float kMovingSpeed = 1.0f;     // m/s above which a rival's heading is the way it moves

// The list must not be empty, which both callers check first. The result refers into the list, so
// copy it before the list goes away.
template <class T>
const T& Pick(Engine& engine, const std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine.Rand().Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// A larger divisor makes a slower rival: at a player speed of 120, a divisor of 2.4 gives 50,
// while 7.2 gives 16.7, which a floor of 26 lifts to 26. A divisor of zero or less yields the top
// speed. The floor must not exceed kTopSpeed, because std::clamp needs ordered bounds.
float AiRacerControl::RacingSpeed(float playerSpeed, float speedValue, float speedFloor) {
    const float band = speedValue > 0.0f ? playerSpeed / speedValue : kTopSpeed;
    return std::clamp(band, speedFloor, kTopSpeed);
}

// With a random value of 3 and a factor of 0 the goal is 2.4 behind and 7.2 ahead; a factor of 1
// raises these to 5.4 and 10.2, so the rival slows in both cases.
float AiRacerControl::DivisorGoal(float randomSpeedValue, float loseWinFactor, bool ahead) {
    return randomSpeedValue * (loseWinFactor + (ahead ? kAheadFactor : kBehindFactor));
}

// The floor of 25 holds up to 225 m from the target, and the top of 80 is reached at 720 m.
float AiRacerControl::RoamingSpeed(float distanceToTarget) {
    return std::clamp(distanceToTarget / kRoamDivisor, kRoamFloor, kTopSpeed);
}

// Splits the flat offset into a part along the heading and a part across it, which needs a heading
// of unit length. At 30 m/s with 50 m/s² of braking the rival stops in 900 / 100 = 9 m, so a car
// less than 19 m ahead in its lane blocks it. A car level with it or behind does not.
bool AiRacerControl::InTheWay(const Vector3& at, const Vector3& heading, float speed, float braking,
                              const Vector3& other) {
    const Vector3 offset{other.x - at.x, 0.0f, other.z - at.z};
    const float ahead = Dot(offset, heading);
    const float aside = Magnitude(offset - heading * ahead);
    const float stopping = braking > 0.0f ? speed * speed / (2.0f * braking) : 0.0f;
    return ahead > 0.0f && ahead < stopping + kGiveWayMargin && aside < kGiveWayWidth;
}

void AiRacerControl::OnStart() {
    if (Object* body = CarObject.Get()) body->SetParent(nullptr, true);
}

void AiRacerControl::SetTransform(const Object& NewTransform) {
    Target = nullptr;
    // NextCheckpoint adds one before it looks, so a rival starting from 0 heads for the checkpoint
    // at index 1 first.
    AiCurrentCheckpoint = 0;
    AiTotalPassedCheckpoint = 0;
    if (AiPlayer) {
        AiPlayer->SetStopped(false);
        // The agent stays off while the object moves to the slot; the caller has to enable it
        // again afterwards, as PlaceRivals does.
        AiPlayer->SetEnabled(false);
    }
    waitedForPlayer_ = 0.0f;
    giveWayGrace_ = 0.0f;
    GameObject().SetPositionAndRotation(NewTransform.Position(), NewTransform.Rotation());
    AiRaceStart = false;
    SpeedTimer = 0.0f;
    LoseWinFactor = 0.0f;
    FreeCityDrive = false;
    MeshRenderer* body = AiCarBodyMesh.Get();
    // A negative slot wraps to a huge unsigned value and fails the size check below.
    const auto slot = static_cast<std::size_t>(AiCarBodyMaterialSlot);
    if (!AiRacerSkins.empty() && body != nullptr && slot < body->materials.size())
        body->materials[slot] = Pick(GetEngine(), AiRacerSkins);
}

void AiRacerControl::SetTarget(const Object& NewTarget) {
    if (AiPlayer) AiPlayer->SetDestination(NewTarget.Position());
}

void AiRacerControl::OnUpdate() {
    const float dt = Time().deltaTime;
    NavMeshAgent* agent = AiPlayer.Get();
    const float agentSpeed = agent != nullptr ? Magnitude(agent->Velocity()) : 0.0f;
    if (engineSoundSource)
        engineSoundSource->volume =
            kQuietVolume + kVolumeRange * Mathf::Clamp01((agentSpeed - kQuietSpeed) / kVolumeSpeedRange);
    // Race dereferences the current race point, so it must be tested here. A rival still waiting
    // for its start takes neither branch.
    const bool racing = gameControl && gameControl->CurrentRacePoint && AiRaceStart && !FreeCityDrive;
    if (racing) {
        Race(dt);
    } else if (FreeCityDrive) {
        Roam(dt);
    }
    PutBodyOnGround();
    MarkerStep();
    SpinWheels(dt);
}

void AiRacerControl::Race(float dt) {
    const RacePoint& point = *gameControl->CurrentRacePoint;
    if (!Target || Distance(GameObject().Position(), Target->Position()) < kReachedDistance) NextCheckpoint();
    // The call above may have just ended the race. Target is then still the checkpoint just
    // reached, well within kRoamRedraw, so Roam draws a new place on the next frame.
    if (FreeCityDrive) return;
    // From 0 the floor takes 3.25 s to reach 26, so a rival gathers speed gradually even while the
    // player stands still.
    if (SpeedTimer < kSpeedFloorTop) SpeedTimer += kSpeedFloorRate * dt;
    const bool ahead = AiTotalPassedCheckpoint - point.TotalPassedCheckpoint > 0;
    const float goal = DivisorGoal(RandomSpeedValue, LoseWinFactor, ahead);
    // Moving toward the goal by a share of the gap keeps the rival's speed from jumping when the
    // lead changes.
    SpeedValue += Mathf::Clamp01(kSpeedValueRate * dt) * (goal - SpeedValue);
    const float player = carAssistant ? carAssistant->Speed : 0.0f;
    if (NavMeshAgent* agent = AiPlayer.Get()) {
        agent->SetSpeed(RacingSpeed(player, SpeedValue, SpeedTimer));
        agent->SetAngularSpeed(std::clamp(player * kTurnPerKmh, kMinTurn, kMaxTurn));
        agent->SetAcceleration(std::clamp(player / kAccelerationDivisor, kMinAcceleration, kMaxAcceleration));
    }
}

void AiRacerControl::NextCheckpoint() {
    const RacePoint& point = *gameControl->CurrentRacePoint;
    const int count = static_cast<int>(point.CheckPoints.size());
    // With 5 checkpoints and index 4 just reached, the index becomes -1 so that next is 0 and a
    // new lap begins. An empty list still ends the race, since 0 < 0 fails below.
    if (point.RacePointMode == RacePoint::Mode::Circuit && AiCurrentCheckpoint + 1 >= count) AiCurrentCheckpoint = -1;
    const int next = AiCurrentCheckpoint + 1;
    if (next < count && point.CheckPoints[static_cast<std::size_t>(next)]) {
        AiCurrentCheckpoint = next;
        ++AiTotalPassedCheckpoint;
        Target = point.CheckPoints[static_cast<std::size_t>(next)];
        SetTarget(*Target);
        RandomSpeedValue = GetEngine().Rand().Range(kMinRandomSpeed, kMaxRandomSpeed);
    } else {
        AiRaceStart = false;
        FreeCityDrive = true;
    }
}

std::vector<Ref<Object>> AiRacerControl::CityPlaces(const TrafficControl* traffic) {
    std::vector<Ref<Object>> places;
    if (traffic == nullptr) return places;
    for (const Ref<Object>& waypoint : traffic->ActiveWaypointList) {
        if (waypoint) places.push_back(waypoint);
    }
    if (places.empty() && traffic->ConnectorParent) {
        for (Object* junction : traffic->ConnectorParent->Children()) places.emplace_back(junction);
    }
    return places;
}

void AiRacerControl::Roam(float dt) {
    if (Target) DistanceToTarget = Distance(GameObject().Position(), Target->Position());
    if (waitedForPlayer_ > kGiveWayPatience) {
        // The player stays where he is: the rival drives somewhere else instead.
        waitedForPlayer_ = 0.0f;
        giveWayGrace_ = kGiveWayGrace;
        Target = nullptr;
    }
    // The empty test comes first because DistanceToTarget is stale while there is no Target.
    if (!Target || DistanceToTarget < kRoamRedraw) {
        std::vector<Ref<Object>> places = CityPlaces(trafficControl.Get());
        if (places.empty()) return;
        Target = Pick(GetEngine(), places);
        SetTarget(*Target);
        DistanceToTarget = Distance(GameObject().Position(), Target->Position());
    }
    if (NavMeshAgent* agent = AiPlayer.Get()) {
        agent->SetSpeed(RoamingSpeed(DistanceToTarget));
        agent->SetAngularSpeed(DistanceToTarget * kRoamTurnPerMetre);
        agent->SetAcceleration(kRoamAcceleration);
    }
    GiveWay(dt);
}

void AiRacerControl::GiveWay(float dt) {
    // A roaming rival pulls up short of the player's car instead of ploughing through it, so a player
    // who stops, in a mission point or anywhere, is not shoved along the street.
    NavMeshAgent* agent = AiPlayer.Get();
    const GameUiController* ui = gameUiController.Get();
    if (agent == nullptr || ui == nullptr || !ui->PlayerCar) return;
    // During the grace time the agent moves without the check, so it can turn away although the
    // player is still right in front of it.
    if (giveWayGrace_ > 0.0f) {
        giveWayGrace_ -= dt;
        agent->SetStopped(false);
        return;
    }
    Vector3 velocity = agent->Velocity();
    velocity.y = 0.0f;
    const float speed = Magnitude(velocity);
    Vector3 heading = GameObject().Forward();
    heading.y = 0.0f;
    // A nearly halted agent has no usable direction of travel, so its facing is taken instead; a
    // stopped rival thus still notices the player ahead and keeps waiting.
    heading = speed > kMovingSpeed ? velocity / speed : Normalized(heading);
    const bool blocked =
        InTheWay(GameObject().Position(), heading, speed, kRoamAcceleration, ui->PlayerCar->Position());
    agent->SetStopped(blocked);
    waitedForPlayer_ = blocked ? waitedForPlayer_ + dt : 0.0f;
}

void AiRacerControl::PutBodyOnGround() {
    Object* body = CarObject.Get();
    if (body == nullptr) return;
    const Vector3 at = GameObject().Position();
    const std::optional<RaycastHit> hit =
        PhysicsWorld::Of(GetEngine()).Raycast(at + Vector3{0.0f, kRayLift, 0.0f}, -Vec3::Up, kRayLength, groundLayer);
    if (!hit) {
        body->SetPositionAndRotation(at, Identity());
        return;
    }
    const Vector3 ahead = ProjectOnPlane(GameObject().Forward(), hit->normal);
    // The ray starts 2 m above the agent, so a hit at 2.5 m means ground 0.5 m below it: the body
    // drops by 2.5 - 2 - 0.1 = 0.4 m and ends 0.1 m above the ground.
    body->SetPositionAndRotation(at - Vector3{0.0f, hit->distance - kRayLift - kBodyClearance, 0.0f},
                                 LookRotation(ahead, hit->normal));
}

void AiRacerControl::MarkerStep() {
    GameUiController* ui = gameUiController.Get();
    if (ui == nullptr || !ui->PlayerCar) return;
    DistanceToPlayer = Distance(GameObject().Position(), ui->PlayerCar->Position());
    if (Object* marker = DistanceParent.Get()) {
        marker->SetLocalScale(Vector3{DistanceToPlayer * kMarkerPerMetre + 1.0f});
        if (ui->gameCamera) {
            const Vector3 eye = ui->gameCamera->GameObject().Position();
            marker->LookAt({eye.x, marker->Position().y, eye.z});
        }
    }
}

void AiRacerControl::SpinWheels(float dt) {
    // Acts as a switch rather than a measured speed: the wheels turn at one fixed rate while there
    // is a Target and rest between placement and the start.
    Ai_CarSpeed = Target ? 2.0f : 0.0f;
    for (const Ref<Object>& wheel : AiWheels)
        if (wheel) wheel->Rotate({kWheelSpin * Ai_CarSpeed * dt, 0.0f, 0.0f});
}

}  // namespace skarveld
