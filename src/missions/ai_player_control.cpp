/*
 * Drives a computer-controlled car with a navigation agent, either as an escort that chases a
 * point ahead of the player's camera or as a car on the run from junction to junction. OnStart
 * switches the object off, and the start methods wake it, set the mode and choose the target. Each
 * update measures the distance to the player for the marker, label and catch state, then lets the
 * step of the current mode steer the agent, and poses the wheels last. Both steps work on the
 * shared `Target` and `DistanceToTarget`.
 */
#include "missions/ai_player_control.h"

#include <algorithm>
#include <cmath>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "core/waypoint_connect_point.h"
#include "core/waypoint_connector.h"
#include "localization/localize_manager.h"
#include "missions/race_point.h"
#include "platform/audio/audio_source.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kEscortAhead = 44.0f;       // m ahead of the camera rig where the escort target sits
constexpr float kEscortSide = 4.0f;         // m sideways
constexpr float kEscortCloseAhead = 32.0f;  // m ahead once it comes closer
constexpr float kEscortCloseSide = 6.0f;
constexpr float kEscortSwapAfter = 14.0f;   // s between side swaps
constexpr float kEscortCloseAfter = 10.0f;  // s before it comes closer
constexpr float kEscortCloseSpeed = 20.0f;  // km/h the player must exceed for that
constexpr float kMarkerPerMetre = 1.0f / 34.0f;
constexpr float kQuietVolume = 0.1f;
constexpr float kVolumeRange = 0.2f;
constexpr float kLoudSpeed = 50.0f;
constexpr float kWheelSpin = -100.0f;  // degrees per second
constexpr float kWheelYawLimit = 30.0f;

// Passes over a missing object and leaves one already in the wanted state alone, so it can be
// called every frame.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

// Brings an angle from 0..360 to -180..180. Without it PoseWheels would clamp a yaw of 350, which
// is -10, to +30 on the opposite side.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

/// The camera that follows the player car, or none without an interface.
Object* FollowingCamera(const GameUiController* ui) { return ui != nullptr ? ui->FollowingCamera() : nullptr; }
}  // namespace

// Empty within the catch distance, where LabelStep shows the lock marker. Under the default
// rounding mode a half goes to the even neighbour, so 152.5 is written as 152.
std::string AiPlayerControl::EscapeLabel(float distance) {
    if (distance < kCatchDistance) return "";
    return std::to_string(static_cast<long>(std::nearbyint(distance))) + " m";
}

// The wider the gap, the faster the escort: at player speed 59 a gap of 44 gives 60 * 44 * 0.5 /
// 40 = 33. A gap of 10 would give 7.5 and is raised to 18; one of 200 would give 150 and is held
// at 80.
float AiPlayerControl::EscortSpeed(float playerSpeed, float distanceToTarget) {
    return std::clamp((playerSpeed + 1.0f) * distanceToTarget * 0.5f / 40.0f, 18.0f, 80.0f);
}

void AiPlayerControl::OnStart() {
    if (!AiPlayer) AiPlayer = GetComponent<NavMeshAgent>();
    GameObject().SetActive(false);
}

void AiPlayerControl::Profiles(bool friendly) {
    Show(FriendProfile, friendly);
    Show(OffenderProfile, !friendly);
    Show(OffenderCar, !friendly);
}

void AiPlayerControl::EscortStart(AiMode mode, bool friendly) {
    GameObject().SetActive(true);
    AiPlayerMode = mode;
    if (Object* escort = EscortFollow.Get()) {
        // Each start changes sides: a positive x becomes -4, and zero or a negative x becomes 4.
        escort->SetLocalPosition({escort->LocalPosition().x > 0.0f ? -kEscortSide : kEscortSide, 0.0f, kEscortAhead});
        Target = escort;
    }
    EscortGasTimer = 0.0f;
    GameUiController* ui = gameUiController.Get();
    // The anchor takes the camera's pose before the respawn, which reads the world position of one
    // of the anchor's children.
    if (Object* anchor = EscortFollowParent.Get(), *eye = FollowingCamera(ui); anchor != nullptr && eye != nullptr)
        anchor->SetPositionAndRotation(eye->Position(), eye->Rotation());
    AiReSpawnToPlayer();
    Profiles(friendly);
}

void AiPlayerControl::EscapeStart(AiMode mode, bool friendly, float speed) {
    GameObject().SetActive(true);
    AiPlayerMode = mode;
    // The junctions come with the map, which loads after this car is built.
    if (RoadConnectorList.empty() && trafficControl && trafficControl->ConnectorParent)
        for (Object* junction : trafficControl->ConnectorParent->Children()) RoadConnectorList.emplace_back(junction);
    if (!RoadConnectorList.empty()) {
        Target = RoadConnectorList[static_cast<std::size_t>(
            GetEngine().Rand().Range(0, static_cast<int>(RoadConnectorList.size())))];
        // Sent at once, because EscapeStep sends a new destination only on reaching a junction. An
        // escort start leaves this to the timer in EscortStep.
        if (Target) SetTarget(*Target);
    }
    if (NavMeshAgent* agent = AiPlayer.Get()) {
        // The turn rate and acceleration hold for the whole escape; only a guilty escape changes
        // the speed later.
        agent->SetSpeed(speed);
        agent->SetAngularSpeed(kEscapeTurn);
        agent->SetAcceleration(kEscapeAcceleration);
    }
    if (gameControl) Show(gameControl->ArrowNavigator, true);
    Profiles(friendly);
}

void AiPlayerControl::FriendlyEscortStart() { EscortStart(AiMode::FriendlyEscort, true); }
void AiPlayerControl::GuiltyEscortStart() { EscortStart(AiMode::GuiltyEscort, false); }
void AiPlayerControl::FriendlyEscapeStart() { EscapeStart(AiMode::FriendlyEscape, true, kFriendlyEscapeSpeed); }
void AiPlayerControl::GuiltyEscapeStart() { EscapeStart(AiMode::GuiltyEscape, false, kGuiltyEscapeSpeed); }

void AiPlayerControl::SetTarget(const Object& target) {
    if (AiPlayer) AiPlayer->SetDestination(target.Position());
}

void AiPlayerControl::AiReSpawnToPlayer() {
    Object* anchor = EscortFollowParent.Get();
    // The second child marks the spot; without it the car stays where it is.
    if (anchor == nullptr || anchor->ChildCount() < 2) return;
    const Vector3 spot = anchor->Children()[1]->Position();
    // The agent is off while the position is set directly, so that it does not steer the object at
    // the same time.
    if (AiPlayer) AiPlayer->SetEnabled(false);
    GameObject().SetPosition(spot);
    if (AiPlayer) {
        AiPlayer->SetEnabled(true);
        // The spot rides with the camera, above the road: the agent comes down onto the mesh under it.
        AiPlayer->Warp(spot);
    }
}

void AiPlayerControl::SetDistanceTextIfChanged(const std::string& newText) {
    // A label arrives every frame, but the text mesh is rewritten only when the wording, such as
    // the rounded metre, changes.
    if (newText == lastDistanceText) return;
    lastDistanceText = newText;
    if (DistanceText) DistanceText->SetText(newText);
}

float AiPlayerControl::PlayerSpeed() const { return carAssistant ? carAssistant->Speed : 0.0f; }

void AiPlayerControl::OnUpdate() {
    const float dt = Time().deltaTime;
    GameUiController* ui = gameUiController.Get();
    // Comes first because the marker, the label and the catch state below depend on it. Without a
    // player car the last distance stays.
    if (ui != nullptr && ui->PlayerCar) DistanceToPlayer = Distance(GameObject().Position(), ui->PlayerCar->Position());
    if (Object* marker = DistanceParent.Get()) {
        // The marker grows with distance to stay readable: scale 1 at 0 m, 2 at 34 m, 3 at 68 m.
        marker->SetLocalScale(Vector3{DistanceToPlayer * kMarkerPerMetre + 1.0f});
        if (const Object* camera = FollowingCamera(ui)) {
            const Vector3 eye = camera->Position();
            // Aiming at the marker's own height turns it about the vertical axis without tilting
            // it.
            marker->LookAt({eye.x, marker->Position().y, eye.z});
        }
    }
    if (engineSoundSource) {
        const float speed = AiPlayer ? AiPlayer->Speed() : 0.0f;
        // Volume is 0.1 at speed 0, 0.2 at 25 and 0.3 from 50 upwards.
        engineSoundSource->volume = kQuietVolume + kVolumeRange * Mathf::Clamp01(speed / kLoudSpeed);
    }
    LabelStep();
    if (Escaping()) {
        EscapeStep();
    } else {
        EscortStep(dt);
    }
    // Runs after the step, which may just have picked a new target for the wheels to point at.
    PoseWheels(dt);
}

void AiPlayerControl::LabelStep() {
    // Worked out in every mode, so the lock marker also shows for an escort that is close.
    isCatching = DistanceToPlayer < kCatchDistance;
    switch (AiPlayerMode) {
        case AiMode::FriendlyEscort: SetDistanceTextIfChanged("Tavessa"); break;
        case AiMode::GuiltyEscort:
            SetDistanceTextIfChanged(LocalizeManager::Instance(GetEngine()).Convert("TARGET"));
            break;
        default: SetDistanceTextIfChanged(EscapeLabel(DistanceToPlayer)); break;
    }
    Show(TargetLockAi, isCatching);
}

void AiPlayerControl::EscortStep(float dt) {
    // The target moves with the camera, so its position must be sent repeatedly; the timer spares
    // the agent a new destination in every frame.
    if (timer > 0.0f) {
        timer -= dt;
    } else {
        if (Target) SetTarget(*Target);
        timer = kEscortRefresh;
    }
    EscortGasTimer += dt;
    if (Object* escort = Target.Get()) {
        const float x = escort->LocalPosition().x;
        // One cycle: the target sits 4 m aside and 44 m ahead; after 10 s, if the player exceeds
        // 20 km/h, it moves to 6 m on the same side and 32 m ahead; after 14 s it changes sides
        // and the cycle restarts. The sign of x is the only record of the side.
        if (EscortGasTimer > kEscortSwapAfter) {
            escort->SetLocalPosition({x > 0.0f ? -kEscortSide : kEscortSide, 0.0f, kEscortAhead});
            EscortGasTimer = 0.0f;
        } else if (EscortGasTimer > kEscortCloseAfter && PlayerSpeed() > kEscortCloseSpeed) {
            escort->SetLocalPosition({x > 0.0f ? kEscortCloseSide : -kEscortCloseSide, 0.0f, kEscortCloseAhead});
        }
        // Measured after the move above, so a change of side already counts in this frame's speed.
        DistanceToTarget = Distance(GameObject().Position(), escort->Position());
    }
    GameUiController* ui = gameUiController.Get();
    if (Object* anchor = EscortFollowParent.Get(), *eye = FollowingCamera(ui); anchor != nullptr && eye != nullptr)
        anchor->SetPositionAndRotation(eye->Position(), eye->Rotation());
    // Has to follow the anchor's move, or the car would reappear where the camera was a frame
    // earlier.
    if (DistanceToTarget > kEscortLost) AiReSpawnToPlayer();
    const float v = PlayerSpeed() + 1.0f;
    const float d = DistanceToTarget;
    if (NavMeshAgent* agent = AiPlayer.Get()) {
        agent->SetSpeed(EscortSpeed(PlayerSpeed(), d));
        // With v = 60 and d = 44 the turn rate is 264 and the acceleration 44. The lower limits
        // keep the agent responsive when the gap is close to zero.
        agent->SetAngularSpeed(std::clamp(v * d / 10.0f, 80.0f, 8000.0f));
        agent->SetAcceleration(std::clamp(v * d / 60.0f, 18.0f, 800.0f));
    }
}

void AiPlayerControl::EscapeStep() {
    if (Target) {
        DistanceToTarget = Distance(GameObject().Position(), Target->Position());
        if (DistanceToTarget < kJunctionReached) NextJunction();
    }
    GameUiController* ui = gameUiController.Get();
    if (gameControl && gameControl->ArrowNavigator && ui != nullptr && ui->PlayerCar) {
        const Vector3 at = GameObject().Position();
        // Taken at the player car's height, so a difference in height between the two cars does
        // not change the arrow's aim.
        AiArrowTarget = {at.x, ui->PlayerCar->Position().y, at.z};
        gameControl->ArrowNavigator->LookAt(AiArrowTarget);
    }
    // Computed from the full speed each frame, so the slowdown follows the score and does not add
    // up. A friendly escape keeps its starting speed.
    if (AiPlayerMode == AiMode::GuiltyEscape && gameControl && gameControl->CurrentRacePoint && AiPlayer)
        AiPlayer->SetSpeed(kGuiltyEscapeSpeed - gameControl->CurrentRacePoint->CatchScore / kCatchSlowdown);
}

// Follows a random road from the reached junction to its far end and heads for the junction there.
// When a pick fails, `Target` stays the same and within reach, so EscapeStep calls this again on
// the next update with a new pick.
void AiPlayerControl::NextJunction() {
    auto* junction = Target ? Target->GetComponent<WaypointConnector>() : nullptr;
    if (junction != nullptr && junction->ConnectPoint.size() > 1) {
        const Ref<Object>& end = junction->ConnectPoint[static_cast<std::size_t>(
            GetEngine().Rand().Range(0, static_cast<int>(junction->ConnectPoint.size())))];
        NewTarget = end;
        Object* road = end ? end->Parent() : nullptr;
        if (road == nullptr || road->ChildCount() == 0) return;
        auto* here = end->GetComponent<WaypointConnectPoint>();
        // The ends of a road are its first and last child, so coming from the first waypoint the
        // far end is the last child, and otherwise the first.
        Object* farEnd = here != nullptr && here->FirstWaypoint ? road->Children().back() : road->Children().front();
        auto* far = farEnd->GetComponent<WaypointConnectPoint>();
        Object* farJunction = far != nullptr && far->WaysConnector ? &far->WaysConnector->GameObject() : nullptr;
        // Also refuses to turn straight back to the junction the car came from.
        if (farJunction == nullptr || farJunction == LastTarget.Get()) return;
        LastTarget = Target;
        NewTarget = farJunction;
        Target = farJunction;
        SetTarget(*Target);
    } else if (!RoadConnectorList.empty()) {
        // With fewer than two connections there is no onward road to choose, so any junction of
        // the list may come next, even the previous one.
        LastTarget = Target;
        Target = RoadConnectorList[static_cast<std::size_t>(
            GetEngine().Rand().Range(0, static_cast<int>(RoadConnectorList.size())))];
        if (Target) SetTarget(*Target);
    }
}

void AiPlayerControl::PoseWheels(float dt) {
    Object* lead = AiWheels[0].Get();
    if (lead == nullptr || !Target) return;
    Vector3 aim = Target->Position();
    // Aiming at the wheel's own height leaves only the yaw to steer with, which is then limited to
    // 30 degrees either way.
    aim.y = lead->Position().y;
    lead->LookAt(aim);
    Vector3 local = lead->LocalEulerAngles();
    local.y = std::clamp(Signed(local.y), -kWheelYawLimit, kWheelYawLimit);
    lead->SetLocalEulerAngles(local);
    lead->Rotate({kWheelSpin * dt, 0.0f, 0.0f});
    // The second wheel copies the whole rotation and so steers along; the rear pair takes only the
    // x angle and stays straight.
    if (AiWheels[1]) AiWheels[1]->SetLocalRotation(lead->LocalRotation());
    const float spin = lead->LocalEulerAngles().x;
    for (std::size_t rear = 2; rear < 4; ++rear)
        if (AiWheels[rear]) AiWheels[rear]->SetLocalEulerAngles({spin, 0.0f, 0.0f});
}

void AiPlayerControl::OnCollisionEnter(const Collision& collision) {
    if (!collision.GameObject().CompareTag("Player") || !AiPlayerRB) return;
    // The push goes backwards along this car's own axis, whichever side was hit, and grows with
    // the player's speed; at speed 0 there is none.
    AiPlayerRB->AddForce(-GameObject().Forward() * PlayerSpeed() * kRamForce);
}

}  // namespace skarveld
