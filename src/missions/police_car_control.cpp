// The police car's chase: activation, the side-offset routine, the meter and HUD each step, driving
// toward the aim point, and the contact with the player.

#include "missions/police_car_control.h"

#include <algorithm>
#include <cmath>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "localization/localize_manager.h"
#include "missions/helicopter_control.h"
#include "missions/navigation_debugger.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kWarningShown = 4.0f;         // s the chase and escape warnings stay up
constexpr float kContactGreyFor = 0.6f;       // s of grey screen after a contact
constexpr float kFrontTorquePerStep = 1e12f;  // N·m per second of step: grip alone bounds the pull
constexpr float kRearTorquePerStep = 1e5f;    // N·m per second of step
constexpr float kChaseGripSpeed = 80.0f;      // km/h of player speed per unit of grip while chasing
constexpr float kEscapeGripSpeed = 200.0f;    // the same once the player may escape
constexpr float kGripBase = 0.2f;
constexpr float kEscapeGripPerContactS = 4.0f;  // how fast the grip loosens without contact
constexpr float kFullColour = 1.08f;            // saturation at an empty meter
constexpr float kGreyPerMeter = 1.0f / 666.0f;
constexpr float kWheelSpinScale = 10.0f;  // the police wheels spin ten times the traffic's rate
constexpr int kVoiceChase = 11;
constexpr float kMeterPerHeartbeat = 4.0f;  // the slider's approach rate per second
constexpr float kMarkerPulse = 4.0f;        // rad/s of the player's red minimap pulse
constexpr float kLightBlink = 2.0f;

// Acts only on a change of state, so it can be called in each step without switching an object
// that is already right.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}
}  // namespace

void PoliceCarControl::OnStart() {
    RB = GetComponent<Rigidbody>();
    steering.Create(GameObject(), nullptr);
    ForwardFriction.extremumSlip = 0.4f;
    ForwardFriction.extremumValue = 1.0f;
    ForwardFriction.asymptoteSlip = 0.8f;
    ForwardFriction.asymptoteValue = 0.5f;
    // Teleport borrows the target as parent and needs this one to return the car to.
    FirstParent = GameObject().Parent();
    // Read before a chase starts tinting the marker, so that the true colour can be given back.
    if (miniMapPositionImage) markerColour = miniMapPositionImage->GetColor();
    if (GameUiController* ui = gameUiController.Get()) {
        if (ui->PoliceWarning) policeWarningPanelImage = ui->PoliceWarning->GetComponent<Image>();
    }
    // Comes last: the car sets itself up while active and then waits, switched off, for
    // PoliceActivating.
    GameObject().SetActive(false);
}

void PoliceCarControl::OnDisable() { StopSideOffsetRoutine(); }

void PoliceCarControl::PoliceActivating(bool Status) {
    // Taken before SetActive, because the empty meter and the fresh position are meant only for a
    // car that was off. A second call with true during a chase keeps the meter and position but
    // restarts the escape timer.
    const bool wasActive = GameObject().ActiveSelf();
    if (!wasActive) TargetHealth = 0.0f;
    GameObject().SetActive(Status);
    // A switched-off police car stays where the last chase left it, and the player may have parked on that
    // very spot since: a new chase therefore begins behind the player, at rest, never wedged into its car.
    if (Status && !wasActive && Target) {
        Teleport();
        // Follows Teleport, which ends with the body no longer kinematic, so speed from the last
        // chase is not carried into this one.
        if (RB) {
            RB->SetVelocity(Vec3::Zero);
            RB->SetAngularVelocity(Vec3::Zero);
        }
    }
    LastContactTimer = 0.0f;
    // Arms the switch to the escape grip in CarMove again, which sets this to 0 once it has
    // happened.
    EscapeTrashold = kHelicopterMeter;
    GameUiController* ui = gameUiController.Get();
    if (ui != nullptr) {
        if (ui->MinimapPoliceIcon) Show(Ref<Object>(&ui->MinimapPoliceIcon->GameObject()), Status);
        if (ui->PoliceLight) Show(Ref<Object>(&ui->PoliceLight->GameObject()), Status);
        if (ui->PoliceSlider) {
            Show(Ref<Object>(&ui->PoliceSlider->GameObject()), Status);
            ui->PoliceSlider->SetValue(0.0f);
        }
    }
    // While this is set, NavigationDebugger leaves its guide arrow unturned.
    if (gameControl) gameControl->OnRace = Status;
    if (Status) {
        CanEscape = false;
        StartSideOffsetRoutine();
        if (ui != nullptr) {
            Show(ui->PoliceWarning, true);
            if (ui->PoliceWarningText)
                ui->PoliceWarningText->SetText(LocalizeManager::Instance(GetEngine()).Convert("COPCHASE"));
            if (policeWarningPanelImage) policeWarningPanelImage->SetColor(ui->PoliceRed);
            if (ui->PoliceWarningIcon) ui->PoliceWarningIcon->SetColor(ui->PoliceRed);
            ui->RadioPause();
        }
        // This also empties the target list that was handed to NavigationOpen.
        if (navigationDebugger) navigationDebugger->NavigationClose();
        Schedule(&PoliceCarControl::ClosePoliceWarning, kWarningShown);
        if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kVoiceChase);
    } else {
        StopSideOffsetRoutine();
        // The radio was paused for the chase and resumes only if the saved setting says it plays.
        const bool radioOn =
            SaveManager::GetInt(SaveKeys::kMusicPlayer, 0) == static_cast<int>(SaveKeys::MusicPlayer::Plays);
        if (radioOn && ui != nullptr) ui->MusicNext();
    }
    // HudStep leaves the marker at whatever tint its pulse had reached, so the stored colour is
    // put back here.
    if (miniMapPositionImage) miniMapPositionImage->SetColor(markerColour);
    EscapeTimer = 0.0f;
}

void PoliceCarControl::ClosePoliceWarning() {
    if (gameUiController) Show(gameUiController->PoliceWarning, false);
}

// Jumps to normal colour at once; in a running chase SaturationStep then eases on from 1 toward
// the level the meter asks for.
void PoliceCarControl::BackOrjColor() {
    Saturation = 1.0f;
    ApplySaturation();
}

void PoliceCarControl::StartSideOffsetRoutine() {
    StopSideOffsetRoutine();
    sideOffsetRunning = true;
    StartTask(SideOffsetChangeAsync(), sideOffsetCts);
}

void PoliceCarControl::StopSideOffsetRoutine() {
    if (!sideOffsetRunning) return;
    sideOffsetCts.Cancel();
    sideOffsetRunning = false;
}

Task PoliceCarControl::SideOffsetChangeAsync() {
    for (;;) {
        // The sign flips on each pass: the initial 1 becomes -3, then 3, then -3, changing sides
        // every 5 s.
        SideOffset = SideOffset > 0.0f ? -kSideOffset : kSideOffset;
        co_await Delay(kSideOffsetPeriod);
    }
}

void PoliceCarControl::OnUpdate() {
    EscapeTimer += Time().deltaTime;
    if (EscapeTimer > kEscapeOpensAfter) CanEscape = true;
}

// One step of the chase, in a fixed order: distance, driving, HUD, then the meter. The distance is
// measured to the aim point of the previous step, since CarMove moves that point afterwards.
// Draining needs more than 12 m and catching less than 10, so one step never does both. Catching
// fills an empty meter to the bust in about 12.5 s.
void PoliceCarControl::OnFixedUpdate() {
    if (BustedPlayer || !Target) return;
    const float dt = Time().fixedDeltaTime;
    SaturationStep(dt);
    if (steering.Created()) DistanceToPlayer = Distance(GameObject().Position(), steering.AimPoint());
    CarMove();
    HudStep(dt);
    // The fuller the meter, the less pull the player's car has: the ratio is 4 at an empty meter,
    // 3 at 500 and 2 at 1000.
    SetFinalDrive(kBaseFinalDrive - TargetHealth * kFinalDrivePerMeter);
    LastContactTimer += dt;
    HelicopterStep();
    // A player with an empty meter escapes in the first step that meets these three conditions, as
    // any drain then reaches zero. A meter of 400 takes 5 s to drain.
    if (CanEscape && DistanceToPlayer > kClearDistance && LastContactTimer > kClearAfterContact) {
        TargetHealth -= kDrainRate * dt;
        if (TargetHealth <= 0.0f) {
            Escaped();
            // The chase is over here, so the catch and bust checks must not run on the drained
            // meter.
            return;
        }
    }
    if (PlayerSpeed() < kSlowPlayerSpeed && DistanceToPlayer < kCloseDistance) TargetHealth += kCatchRate * dt;
    if (TargetHealth > kBustAt) Busted();
}

void PoliceCarControl::SaturationStep(float dt) {
    // An empty meter asks for 1.08, 500 for about 0.33, and from roughly 720 upward the picture
    // goes fully grey.
    const float goal = std::clamp(kFullColour - TargetHealth * kGreyPerMeter, 0.0f, 2.0f);
    // Covers a share of the remaining gap, 4% in a step of 0.02 s; the clamp keeps a long step
    // from overshooting.
    Saturation += std::clamp(2.0f * dt, 0.0f, 1.0f) * (goal - Saturation);
    ApplySaturation();
}

void PoliceCarControl::ApplySaturation() {
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && ui->GameCameraColor != nullptr)
        ui->GameCameraColor->saturation = Saturation;
}

void PoliceCarControl::HudStep(float dt) {
    GameUiController* ui = gameUiController.Get();
    if (ui == nullptr) return;
    const float time = static_cast<float>(Time().time);
    if (miniMapPositionImage) {
        const float s = std::sin(kMarkerPulse * time);
        miniMapPositionImage->SetColor(Color{1.0f, s, s, 1.0f});
    }
    if (RectTransform* icon = ui->MinimapPoliceIcon.Get()) {
        const Vector3 at = GameObject().Position();
        icon->GameObject().SetLocalEulerAngles({0.0f, 0.0f, -GameObject().EulerAngles().y});
        // World x and z become the map's x and y.
        icon->GameObject().SetLocalPosition({at.x, at.z, 0.0f});
    }
    // One full fade up and down takes a second.
    if (CanvasGroup* light = ui->PoliceLight.Get()) light->SetAlpha(Mathf::PingPong(kLightBlink * time, 1.0f));
    if (Slider* slider = ui->PoliceSlider.Get()) {
        const float value = slider->Value();
        // The slider trails the meter, so the jump of a contact shows as a quick slide.
        slider->SetValue(value + std::clamp(kMeterPerHeartbeat * dt, 0.0f, 1.0f) * (TargetHealth - value));
    }
}

void PoliceCarControl::HelicopterStep() {
    if (!gameControl) return;
    // The bar rises from 200 to 700 when escaping opens. Nothing is hidden here, so a helicopter
    // called at 300 stays after that change.
    const bool wanted = CanEscape ? TargetHealth > kHelicopterOpenMeter : TargetHealth > kHelicopterMeter;
    if (wanted) Show(gameControl->Helicopter, true);
}

void PoliceCarControl::CarMove() {
    if (!steering.Created()) return;
    const float dt = Time().fixedDeltaTime;
    steering.Follow(*Target, 0.0f, {SideOffset, 0.0f, kAimAhead});
    const float steer = LookAtObject ? steering.SteerAngle(*LookAtObject) : 0.0f;
    // The first two wheels are the front pair and get far more torque than their grip can pass on,
    // which leaves the stiffness below as the real control of the pull.
    for (std::size_t k = 0; k < Wheels.size(); ++k)
        if (Wheels[k]) Wheels[k]->SetMotorTorque((k < 2 ? kFrontTorquePerStep : kRearTorquePerStep) * dt);
    const float speed = PlayerSpeed();
    // Escaping being open is not enough: the meter must first pass 200. At 150 the chase grip
    // stays; at 201 the escape grip takes over and, with the threshold now 0, holds until the
    // meter is empty. This branch has no teleport, so the player can truly leave the car behind.
    if (CanEscape && TargetHealth > EscapeTrashold) {
        // Twenty metres away with the player at 200 km/h, the grip is 24 right after a contact and
        // about 1.1 five seconds later.
        ForwardFriction.stiffness = DistanceToPlayer * (speed / kEscapeGripSpeed + kGripBase) /
                                    (LastContactTimer * kEscapeGripPerContactS + 1.0f);
        EscapeTrashold = 0.0f;
    } else {
        // Grip grows with distance and the player's speed, which lets the car catch up: at 20 m it
        // is 4 for a standing player and 24 at 80 km/h.
        ForwardFriction.stiffness = DistanceToPlayer * (speed / kChaseGripSpeed + kGripBase);
        // A police car wedged against a traffic car or a kerb short of its aim point would otherwise stand
        // there for good, and a player who simply waits would escape: it comes back as one left far behind does.
        const bool standing = PoliceCarSpeed < kStuckSpeed && DistanceToPlayer > kClearDistance;
        StuckTimer = standing ? StuckTimer + dt : 0.0f;
        if (DistanceToPlayer > kTeleportDistance || StuckTimer > kStuckFor) {
            Teleport();
            StuckTimer = 0.0f;
        }
    }
    // Only the stiffness changes from step to step; the slip points remain those set in OnStart.
    for (const Ref<WheelCollider>& wheel : Wheels)
        if (wheel) wheel->SetForwardFriction(ForwardFriction);
    for (std::size_t front = 0; front < 2; ++front)
        if (Wheels[front]) Wheels[front]->SetSteerAngle(steer);
    PoliceCarSpeed = RB ? Magnitude(RB->Velocity()) * 3.6f : 0.0f;
    steering.PoseWheels(
        {WheelTransform[0].Get(), WheelTransform[1].Get(), WheelTransform[2].Get(), WheelTransform[3].Get()},
        PoliceCarSpeed * kWheelSpinScale, dt);
    FollowSteering::KeepUpright(GameObject());
}

// Places the car 10 m behind the target, facing the same way, by making it a child of the target
// for a moment and setting its local pose. The body is kinematic meanwhile, so physics does not
// act on the move. Velocity is not reset here; PoliceActivating does that itself.
void PoliceCarControl::Teleport() {
    Object& car = GameObject();
    if (RB) RB->SetKinematic(true);
    car.SetParent(Target.Get(), true);
    car.SetLocalRotation(Identity());
    car.SetLocalPosition({0.0f, 0.0f, -kTeleportBehind});
    car.SetParent(FirstParent.Get(), true);
    if (RB) RB->SetKinematic(false);
}

void PoliceCarControl::OnCollisionEnter(const Collision& collision) {
    if (!collision.GameObject().CompareTag("Player")) return;
    // A police car at 15 m/s adds 25; the faster it is moving, the less a contact counts, and
    // above 40 m/s the meter goes down.
    TargetHealth += kContactBase - (RB ? Magnitude(RB->Velocity()) : 0.0f);
    // Holds off draining for 10 s and brings the escape grip back to full.
    LastContactTimer = 0.0f;
    GameUiController* ui = gameUiController.Get();
    if (ui != nullptr) {
        if (Siren && ui->PoliceHornSound) Siren->PlayOneShot(ui->PoliceHornSound);
        ui->ScreenErrorTimer = 0.0f;
        ui->ScreenErrorCount = 0;
    }
    // Colour begins to creep back with the next physics step; the scheduled call completes it
    // after 0.6 s.
    Saturation = 0.0f;
    ApplySaturation();
    Schedule(&PoliceCarControl::BackOrjColor, kContactGreyFor);
}

// Without the assistant the speed reads 0, which the meter counts as a slow player.
float PoliceCarControl::PlayerSpeed() const { return carAssistant ? carAssistant->Speed : 0.0f; }

VehicleController* PoliceCarControl::PlayerCar() const {
    return carAssistant ? carAssistant->VehicleControl.Get() : nullptr;
}

void PoliceCarControl::SetFinalDrive(float ratio) {
    if (VehicleController* car = PlayerCar()) car->SetFinalDriveRatio(ratio);
}

}  // namespace skarveld
