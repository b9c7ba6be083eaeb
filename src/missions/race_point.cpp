// The mission point's own life: the idle marker, the acceptance, the preparation with its ready
// panel, the start with its countdown, and the order of a run frame.

#include "missions/race_point.h"

#include <cmath>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "core/game_control.h"
#include "localization/localize_manager.h"
#include "localization/ui_fill_dropdown.h"
#include "missions/mission_modes.h"
#include "missions/navigation_debugger.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kMarkerSpin = -60.0f;          // degrees per second about the marker's own up
constexpr float kMarkerBob = 0.2f;             // m up and down
constexpr float kMarkerBobRate = 2.0f;         // rad per second
constexpr float kStartLift = 1.0f;             // m above the start object that the car is dropped from
constexpr float kAcceptSpeed = 10.0f;          // km/h below which standing in the point counts
constexpr float kAcceptFrom = 2.0f;            // s of standing that accept the mission
constexpr float kAcceptWindow = 3.0f;          // s an attempt may take
// Must stay above kAcceptWindow: AcceptanceStep prepares a mission only while the timer lies
// between 2 and 3, so 5 keeps it from preparing again on the next frame.
constexpr float kAcceptedTimer = 5.0f;         // s, parks the timer beyond the window once accepted
constexpr float kReadyFadeRate = 6.0f;         // alpha per second of the ready panel
constexpr float kReadyBarRate = 0.125f;        // fill per second: the ready bar empties in 8 s
constexpr float kCountdown = 3.5f;             // s from the ready button to the end of "GO!"
constexpr float kGoFrom = 0.5f;                // s left on the countdown when "GO!" shows
constexpr float kRunFrom = -0.5f;              // s left on the countdown when the run begins
constexpr float kFullNitro = 100.0f;           // nitro reserve given at the start
constexpr float kFlashFadeRate = 6.0f;         // 1/s of the checkpoint flash
constexpr float kFlashGone = 0.02f;            // alpha at which the flash counts as gone
constexpr float kFinishSteerEnd = 1.0f;        // full right lock of the finish handbrake turn
const Vector3 kSunAtReady{44.0f, 0.0f, 0.0f};  // degrees, the car light's angle on the ready panel
const Vector3 kSunInRace{54.0f, -42.0f, 0.0f};
constexpr int kRouteAhead = 4;  // checkpoints the route guidance leads through

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

void Write(const Ref<Text>& text, const std::string& value) {
    if (Text* target = text.Get()) target->SetText(value);
}
}  // namespace

const MissionModeRules& RacePoint::Rules() const { return RulesOf(static_cast<int>(RacePointMode)); }

// ---- start and the steps of every frame ----

void RacePoint::OnStart() {
    // The badge shows while the save holds no result for this RaceId; a speed trap does not get
    // one here.
    if (RacePointMode != Mode::Radar && SaveManager::GetInt(SaveKeys::MissionResult(RaceId), 0) == 0) {
        Show(MapIconIsNew, true);
    }
    if (GameObject().ChildCount() > 0) RacePointTransform = GameObject().Child(0);
    FinishRace = true;
    RaceAccept = false;
    StartCountDown = false;
    // The group is remembered now because RaceStart detaches the holder, after which the group can
    // no longer be reached through the parents.
    if (Object* holder = GameObject().Parent(); holder != nullptr && holder->Parent() != nullptr) {
        Parent = holder->Parent();
    }
    // The map is flat, so the world's x and z become the icon's x and y: a point at (120, 5, -40)
    // puts its icon at (120, -40, 0).
    if (MiniMapIcon) {
        const Vector3 at = GameObject().Position();
        MiniMapIcon->SetLocalPosition({at.x, at.z, 0.0f});
        if (BigMapIcon) BigMapIcon->SetLocalPosition(MiniMapIcon->LocalPosition());
    }
    CacheLocalizedStrings();
    // The placement helper stands where the car is dropped; the point's own object never moves.
    Object& placement = GameObject().GetScene().CreateObject("StartPlacement");
    // PlaceCarOn dereferences this without a test, so no mission may be prepared before OnStart
    // has run.
    tempSpawnTranfsorm = &placement;
    started_ = true;
}

// Called at the start and again at every preparation, so that a language changed in between
// reaches the race texts. The two lists are paired by position: the third field, locLaps, gets the
// third id, LAPS. An entry added to one must be added at the same place in the other.
void RacePoint::CacheLocalizedStrings() {
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    std::string* fields[] = {&locTarget,        &locNow,           &locLaps,
                             &locYourTimeScore, &locDriftScore,    &locYourDriftScore,
                             &locDriftTimer,    &locTimer,         &locYourRemainingTime,
                             &locPassed,        &locYourPassedCar, &locSpeedTimer,
                             &locYourMaxSpeed,  &locDamage,        &locOffendersDamage};
    const char* ids[] = {"TARGET",
                         "NOW",
                         "LAPS",
                         "YOUR TIME SCORE",
                         "DRIFT SCORE",
                         "YOUR DRIFT SCORE",
                         "DRIFT TIMER",
                         "TIMER",
                         "YOUR REMAINING TIME",
                         "PASSED",
                         "YOUR PASSED CAR",
                         "SPEED TIMER",
                         "YOUR MAX SPEED",
                         "DAMAGE",
                         "OFFENDER'S DAMAGE"};
    for (std::size_t i = 0; i < std::size(ids); ++i) *fields[i] = words.Convert(ids[i]);
}

void RacePoint::EnterDescription() {
    const MissionModeRules& rules = Rules();
    if (rules.nameWord == nullptr) return;
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    RaceModeString = words.Convert(rules.nameWord);
    RaceDescription = words.Convert(rules.descriptionWord);
}

// The order matters when a mission is accepted: AcceptanceStep may run the whole preparation, and
// ReadyPanelStep then begins to fade the new panel in within the same frame. CountdownStep waits
// for StartCountDown, which RaceStart sets.
void RacePoint::OnUpdate() {
    IdleMarkerStep();
    AcceptanceStep();
    ReadyPanelStep();
    CountdownStep();
    ResultPanelStep();
    FlashStep();
}

void RacePoint::IdleMarkerStep() {
    Object* marker = RacePointTransform.Get();
    if (marker == nullptr) return;
    marker->Rotate({0.0f, kMarkerSpin * Time().deltaTime, 0.0f});
    // The height is computed from the clock and not added up, so the marker cannot wander; it
    // swings 0.2 m to either side of the point's own height.
    marker->SetLocalPosition({0.0f, kMarkerBob * std::sin(kMarkerBobRate * static_cast<float>(Time().time)), 0.0f});
}

// Works with OnTriggerStay, which raises AcceptTimer while the car is slow enough and lowers it
// while it is too fast; this step gives the attempt 3 s in all. Standing for 1.5 s, rolling for
// 0.2 s and standing again needs another 0.7 s, 2.4 s in total, so the mission is accepted. An
// attempt still unfinished after 3 s starts over from zero.
void RacePoint::AcceptanceStep() {
    GameUiController& ui = *gameUiController;
    if (AcceptTimer > 0.0f) {
        if (Slider* slider = ui.RaceAcceptSlider.Get()) {
            if (!slider->GameObject().ActiveSelf()) slider->GameObject().SetActive(true);
            slider->SetValue(AcceptTimer / kAcceptFrom);
        }
        AccepTimerChecker += Time().deltaTime;
        if (AccepTimerChecker > kAcceptWindow && FinishRace && !RaceAccept) {
            AcceptTimer = 0.0f;
            if (ui.RaceAcceptSlider) Show(Ref<Object>(&ui.RaceAcceptSlider->GameObject()), false);
            AccepTimerChecker = 0.0f;
        }
    }
    if (AcceptTimer > kAcceptFrom && AcceptTimer < kAcceptWindow) PrepareToRace();
}

void RacePoint::ReadyPanelStep() {
    if (!RaceAccept || FinishRace) return;
    GameUiController& ui = *gameUiController;
    FadeInWithCountdown(ui.RaceReadyPanelAlpha.Get(), kReadyFadeRate, ui.ReadyCountdownSlider.Get(), kReadyBarRate);
}

// Adds to the alpha and takes from the fill on each call, so both must be reset before the panel
// is shown, as ShowReadyPanel does. An empty bar only stops taking touches; this step does not
// start the run.
void RacePoint::FadeInWithCountdown(CanvasGroup* panel, float fadeRate, Image* bar, float barRate) {
    const float dt = Time().deltaTime;
    if (panel != nullptr) panel->SetAlpha(panel->Alpha() + fadeRate * dt);
    if (bar != nullptr) {
        bar->SetFillAmount(bar->FillAmount() - barRate * dt);
        if (bar->FillAmount() == 0.0f) bar->SetRaycastTarget(false);
    }
}

// ---- acceptance by standing in the point ----

bool RacePoint::PlayerCollider(const Collider& other) const { return other.GameObject().CompareTag("Player"); }

float RacePoint::CarSpeed() const { return carAssistant ? carAssistant->Speed : 0.0f; }

void RacePoint::OnTriggerEnter(Collider& other) {
    if (!PlayerCollider(other) || RaceAccept) return;
    GameUiController& ui = *gameUiController;
    const ClipRef& clip = RacePointMode == Mode::Radar ? ui.RadarSound : ui.RacePointEnterSound;
    if (ui.GameMainAudioSources && clip) ui.GameMainAudioSources->PlayOneShot(clip);
}

void RacePoint::OnTriggerStay(Collider& other) {
    if (!PlayerCollider(other) || RaceAccept) return;
    GameUiController& ui = *gameUiController;
    // An open phone holds the acceptance; a scene without a phone counts as a closed one.
    if (!ui.PhonePanel || !ui.PhonePanel->ActiveSelf()) {
        if (ui.TempNavigationTarget.Get() == &GameObject() && navigationDebugger) navigationDebugger->NavigationClose();
        if (RacePointMode == Mode::Radar) {
            // A speed trap asks for no standing: it pays at once, unless it is already used or
            // this car was paid and has not left since.
            if (!RadarUsed && !RadarPaidCarInside) PaySpeedTrap();
        } else if (CarSpeed() < kAcceptSpeed) {
            AcceptTimer += Time().deltaTime;
        } else if (AcceptTimer > 0.0f) {
            AcceptTimer -= Time().deltaTime;
        }
    }
    EnterDescription();
}

// Leaving drops the attempt entirely. It does not cancel an accepted mission, because RaceAccept
// holds that, and the preparation itself may move the car out of the point to the first gate.
void RacePoint::OnTriggerExit(Collider& other) {
    if (!PlayerCollider(other)) return;
    RadarPaidCarInside = false;
    AcceptTimer = 0.0f;
    AccepTimerChecker = 0.0f;
    if (Slider* slider = gameUiController->RaceAcceptSlider.Get()) slider->GameObject().SetActive(false);
}

// ---- preparation ----

Object* RacePoint::Checkpoint(int index) const {
    // Gives null for an index past either end, so callers can look ahead on the route, such as to
    // CurrentCheckPoint + 3, without testing its length.
    if (index < 0 || index >= static_cast<int>(CheckPoints.size())) return nullptr;
    return CheckPoints[static_cast<std::size_t>(index)].Get();
}

Collider* RacePoint::CheckpointCollider(int index) const {
    Object* checkpoint = Checkpoint(index);
    return checkpoint != nullptr ? checkpoint->GetComponent<Collider>() : nullptr;
}

void RacePoint::EnableOnlyCheckpoint(int index) {
    // A run left unfinished may have left another gate open: only the one in play may count.
    for (int i = 0; i < static_cast<int>(CheckPoints.size()); ++i) {
        if (Collider* collider = CheckpointCollider(i)) collider->SetEnabled(i == index);
    }
}

void RacePoint::ShowCheckpointGroup(bool shown) {
    Object* first = Checkpoint(0);
    if (first != nullptr && first->Parent() != nullptr && first->Parent()->ActiveSelf() != shown) {
        first->Parent()->SetActive(shown);
    }
}

void RacePoint::PlaceCarOn(Object& start) {
    Object& placement = *tempSpawnTranfsorm;
    placement.SetPositionAndRotation(start.Position() + Vector3(0.0f, kStartLift, 0.0f), start.Rotation());
    gameControl->SpawnPlayer(placement);
}

void RacePoint::PlaceCarOnPoint() { PlaceCarOn(GameObject()); }

// Sets the mission up and leaves it waiting behind the ready panel; RaceStart then begins the
// countdown. The name and description shown come from the last EnterDescription, which
// OnTriggerStay calls, so any other caller must call it first.
void RacePoint::PrepareToRace() {
    GameUiController& ui = *gameUiController;
    GameControl& control = *gameControl;
    AcceptTimer = kAcceptedTimer;
    CacheLocalizedStrings();
    if (ui.LanguageScript) ui.LanguageScript->ChangeTextLanguage();
    FinishRace = false;
    if (carAssistant) carAssistant->DriftTotalScore = 0.0f;
    PlaceCarAtStart(ui);
    HideTraffic(true);
    EndPoliceChase();
    Show(RacePointTransform, false);
    RaceAccept = true;
    control.CurrentRacePoint = this;
    ShowReadyPanel(ui);
    if (carAssistant && carAssistant->CarSunLight) carAssistant->CarSunLight->SetLocalEulerAngles(kSunAtReady);

    ui.GameLoadingAlphaValue = 2.0f;
    for (const Ref<RectTransform>& icon : ui.MiniMapRacePoints) {
        if (icon) icon->GameObject().SetActive(false);
    }
    // Zero means that no target has been saved yet. The first preparation saves the scene's value,
    // say 90; later ones put the 90 back, so a change made to TargetValue during a run does not
    // carry over to the next.
    if (TempTargetForTimeLeft != 0.0f) {
        TargetValue = TempTargetForTimeLeft;
    } else {
        TempTargetForTimeLeft = TargetValue;
    }
    if (ui.GameMainAudioSources && ui.RaceAcceptSound) ui.GameMainAudioSources->PlayOneShot(ui.RaceAcceptSound);
    if (RacePointMode == Mode::Sprint || RacePointMode == Mode::Circuit) PlaceRivals();
    // Makes OnLateUpdate hold the car on the handbrake until CountdownStep clears the flag at
    // "GO!".
    BrakeForStart = true;
    if (carAssistant && carAssistant->VehicleCameraMain) carAssistant->VehicleCameraMain->Snap();
    if (ui.MobileButtonsForBrake) {
        ui.MobileButtonsForBrake->SetPress(DrivingButton::Gas, 0.0f);
        ui.MobileButtonsForBrake->SetPress(DrivingButton::Brake, 0.0f);
    }
    // Comes after the car is placed and the target restored, so that a mode's setUp can change
    // both without being overwritten by those steps.
    ModeSetUp();
    if (TrainWayColliderClose && control.TrainWayCollider) control.TrainWayCollider->SetEnabled(false);
    if (ui.MobileButtonsForBrake && ui.BrakeButtonPosition) {
        ui.MobileButtonsForBrake->OrgBrakeButtonPosSet(ui.BrakeButtonPosition->Position());
    }
    control.OnRace = true;
    ui.ActiveCameraMode = -1;
    ui.CameraChange();
    ui.RadioPause();
}

void RacePoint::PlaceCarAtStart(GameUiController& ui) {
    if (CheckPoints.empty()) {
        PlaceCarOnPoint();
    } else if (Object* start = Checkpoint(0)) {
        PlaceCarOn(*start);
        if (Object* second = Checkpoint(1); second != nullptr && ui.PlayerCar) ui.PlayerCar->LookAt(second->Position());
        CurrentCheckPoint = 0;
        TotalPassedCheckpoint = 0;
        ShowCheckpointGroup(true);
        EnableOnlyCheckpoint(0);
    }
}

void RacePoint::ShowReadyPanel(GameUiController& ui) {
    if (ui.ReadyCountdownSlider) {
        ui.ReadyCountdownSlider->SetRaycastTarget(true);
        ui.ReadyCountdownSlider->SetFillAmount(1.0f);
    }
    if (ui.ContinueCountdownSlider) {
        ui.ContinueCountdownSlider->SetRaycastTarget(true);
        ui.ContinueCountdownSlider->SetFillAmount(1.0f);
    }
    if (ui.FinalPanelAlpha) ui.FinalPanelAlpha->SetAlpha(0.0f);
    if (ui.RaceReadyPanelAlpha) ui.RaceReadyPanelAlpha->SetAlpha(0.0f);
    Show(ui.RaceReadyPanel, true);
    if (ui.RaceModeImage && RaceModeSprite) ui.RaceModeImage->SetSprite(RaceModeSprite);
    Write(ui.RaceModeText, RaceModeString);
    Write(ui.RaceDescriptionText, RaceDescription);
    Write(ui.RewardedText, std::to_string(Reward));
    if (ui.RaceAcceptSlider) ui.RaceAcceptSlider->GameObject().SetActive(false);
    if (ui.DriftCompleteSlider) ui.DriftCompleteSlider->GameObject().SetActive(false);
    Show(ui.GameUiPanel, false);
    if (ui.GameCameraAnimator) ui.GameCameraAnimator->SetBool("RaceStart", true);
}

void RacePoint::ModeSetUp() {
    const MissionModeRules& rules = Rules();
    // The car is exchanged first, so that setUp finds the mission's car in place. A negative
    // missionCar means that no exchange is made.
    if (rules.missionCar >= 0) SwitchToMissionCar(rules.missionCar);
    if (rules.setUp != nullptr) rules.setUp(*this);
}

// ---- start and countdown ----

void RacePoint::RaceStart() {
    GameUiController& ui = *gameUiController;
    GameControl& control = *gameControl;
    if (carAssistant && carAssistant->VehicleControl) {
        VehicleController& car = *carAssistant->VehicleControl;
        if (Rigidbody* body = car.Body()) body->SetKinematic(false);
        car.Nitro().SetAmount(kFullNitro);
    }
    ResetTraffic();
    Show(ui.RaceReadyPanel, false);
    CountDown = kCountdown;
    StartCountDown = true;
    lastUIHash = -1;
    // The countdown never shows -1, so its first number counts as new and is written even when the
    // previous run left the same one here.
    lastCountDownSeconds = -1;
    MaxSpeedReached = 0.0f;
    // The holder leaves the group before the group is hidden; otherwise this mission would be
    // switched off along with the other points and its OnUpdate would stop.
    if (Object* holder = GameObject().Parent(); holder != nullptr && holder->Parent() != nullptr) {
        holder->SetParent(nullptr);
        Show(Parent, false);
    }
    Show(ui.CancelMissionButton, true);
    Show(ui.GameUiPanel, true);
    if (ui.GameCameraAnimator) ui.GameCameraAnimator->SetBool("RaceStart", false);
    if (carAssistant && carAssistant->CarSunLight) carAssistant->CarSunLight->SetLocalEulerAngles(kSunInRace);
    if (ui.GameMainAudioSources && ui.CountdownRace) ui.GameMainAudioSources->PlayOneShot(ui.CountdownRace);
    AcceptTimer = 0.0f;
    AccepTimerChecker = 0.0f;
    if (ui.RaceAcceptSlider) ui.RaceAcceptSlider->GameObject().SetActive(false);
    if (carAssistant && carAssistant->DriftMode) ui.DriftModeSwitch();
    ModeRunStart();
    if (ui.GameMinVolumeAudioSources && !ui.RaceMusic.empty()) {
        const int pick = GetEngine().Rand().Range(0, static_cast<int>(ui.RaceMusic.size()));
        ui.GameMinVolumeAudioSources->clip = ui.RaceMusic[static_cast<std::size_t>(pick)];
        ui.GameMinVolumeAudioSources->Play();
    }
    control.OnRace = true;
    if (ui.MobileButtonsForBrake && ui.BrakeButtonPosition) {
        ui.MobileButtonsForBrake->OrgBrakeButtonPosSet(ui.BrakeButtonPosition->Position());
    }
    if (SaveManager::GetInt(SaveKeys::kSounds, 0) == 0) {
        if (AudioSystem* audio = GetEngine().System<AudioSystem>()) audio->SetVolume(1.0f);
    }
    // Works from CurrentCheckPoint, which PlaceCarAtStart set to 0, so the guidance begins with
    // the first four gates.
    if (Rules().routeGuidance && !CheckPoints.empty()) RefillRoute();
}

void RacePoint::ModeRunStart() {
    if (const MissionModeRules& rules = Rules(); rules.runStart != nullptr) rules.runStart(*this);
}

// Lists up to four gates from the current one on. On a route of 6 with CurrentCheckPoint at 4,
// only gates 4 and 5 are found; past the end the list stays empty and the navigation is not
// called.
void RacePoint::RefillRoute() {
    checkPointNavigateList.clear();
    for (int i = CurrentCheckPoint; i < CurrentCheckPoint + kRouteAhead; ++i) {
        if (Object* checkpoint = Checkpoint(i)) checkPointNavigateList.emplace_back(checkpoint);
    }
    if (!checkPointNavigateList.empty() && navigationDebugger)
        navigationDebugger->NavigationOpen(checkPointNavigateList);
}

// Has three phases from 3.5 s down: numbers above 0.5, "GO!" from there to -0.5, then RunFrame on
// each later frame, so the run begins 4 s after RaceStart. CountDown keeps falling during the run;
// FinishRace is what stops this step.
void RacePoint::CountdownStep() {
    if (!StartCountDown || FinishRace) return;
    GameUiController& ui = *gameUiController;
    CountDown -= Time().deltaTime;
    if (CountDown > kGoFrom) {
        // 3.4 and 2.6 show 3, 2.4 shows 2 and 0.6 shows 1; since this branch ends at 0.5, 0 never
        // shows.
        const auto shown = static_cast<int>(std::nearbyint(CountDown));  // halves to even
        if (shown != lastCountDownSeconds) {
            lastCountDownSeconds = shown;
            Write(ui.RaceCountdownText, std::to_string(shown));
            Write(ui.RaceCountdownTextNew, std::to_string(shown));
        }
        BrakeForStart = true;
    } else if (CountDown > kRunFrom) {
        const std::string go = LocalizeManager::Instance(GetEngine()).Convert("GO!");
        // The text on screen also marks that "GO!" has been handled: the rivals or the offender
        // are released when it is first written and not again on the phase's later frames.
        if (ui.RaceCountdownText && ui.RaceCountdownText->GetText() != go) {
            Write(ui.RaceCountdownText, go);
            Write(ui.RaceCountdownTextNew, go);
            if (RacePointMode == Mode::Sprint || RacePointMode == Mode::Circuit) ReleaseRivals();
            if (RacePointMode == Mode::CopChase) OffenderEscapeStart();
        }
        BrakeForStart = false;
    } else {
        RunFrame();
    }
    AimArrow();
}

void RacePoint::RunFrame() {
    GameUiController& ui = *gameUiController;
    // The text is still filled only on the first frame of the run, so the arrow and the info panel
    // are opened once.
    if (ui.RaceCountdownText && !ui.RaceCountdownText->GetText().empty()) {
        Show(gameControl->ArrowNavigator, true);
        Write(ui.RaceCountdownText, "");
        Write(ui.RaceCountdownTextNew, "");
        Show(ui.RaceInfoPanel, true);
    }
    ProcessActiveRaceLogic();
    // The lines are rebuilt only when one of the whole numbers they show has changed.
    const int speed = carAssistant ? static_cast<int>(std::floor(carAssistant->Speed)) : 0;
    const int drift = carAssistant ? static_cast<int>(std::floor(carAssistant->DriftTotalScore)) : 0;
    const int hash = static_cast<int>(std::floor(LeftTime)) ^ static_cast<int>(std::floor(SupporterLeftTimer)) ^ speed ^
                     drift ^ PassedCarCount ^ static_cast<int>(std::floor(CatchScore));
    if (hash != lastUIHash) {
        lastUIHash = hash;
        UpdateActiveRaceUI();
    }
    Watchdog();
    CheckCancel();
}

// Counts only for modes whose row asks for it, and puts the car back once the timer passes 24 s. A
// negative timer meets neither condition, so -1 stays as it is until other code sets it to 0 or
// more.
void RacePoint::Watchdog() {
    if (!Rules().watchdog) return;
    if (LastCheckpointContactTimer > kWatchdogLimit && !CheckPoints.empty()) {
        RespawnToCheckpoint();
    } else if (LastCheckpointContactTimer >= 0.0f) {
        LastCheckpointContactTimer += Time().deltaTime;
    }
}

// The order matters: LeftTime is raised to 10000 before FinishedRace judges it against the target,
// so a cancelled run counts as lost. The message is written afterwards, so that the finish cannot
// overwrite it.
void RacePoint::CheckCancel() {
    GameUiController& ui = *gameUiController;
    if (!ui.CancelMission) return;
    constexpr float kCancelled = 10000.0f;  // a main value that no target lets pass
    LastCheckpointContactTimer = -1.0f;
    LeftTime = kCancelled;
    FinishedRace();
    Write(ui.FinalMissionScoreText, LocalizeManager::Instance(GetEngine()).Convert("MISSION CANCELED"));
}

void RacePoint::AimArrow() {
    Object* arrow = gameControl->ArrowNavigator.Get();
    Object* target = Checkpoint(CurrentCheckPoint);
    if (arrow == nullptr || target == nullptr) return;
    const Vector3 at = target->Position();
    // The target is taken at the arrow's own height, so the arrow turns level and does not tip
    // towards a higher or lower gate.
    arrow->LookAt({at.x, arrow->Position().y, at.z});
}

void RacePoint::FlashStep() {
    CanvasGroup* flash = gameUiController->FlashEffect.Get();
    if (flash == nullptr || (!RadarUsed && !UseFlashFx)) return;
    // Takes a share of what is left, so the fade slows down: at 60 frames per second the share is
    // 0.1 and an alpha of 1 goes to 0.9, 0.81, 0.729. That approaches 0 only slowly, hence the cut
    // at 0.02 below. The clamp keeps a long frame from overshooting: 0.25 s would give a share of
    // 1.5.
    flash->SetAlpha(Mathf::Lerp(flash->Alpha(), 0.0f, Mathf::Clamp01(kFlashFadeRate * Time().deltaTime)));
    if (UseFlashFx && flash->Alpha() <= kFlashGone) {
        flash->SetAlpha(0.0f);
        UseFlashFx = false;
    }
}

// ---- input overrides, after the car's own input of the frame ----

void RacePoint::OnLateUpdate() {
    if (!carAssistant || !carAssistant->VehicleControl) return;
    VehicleController& car = *carAssistant->VehicleControl;
    // The steering climbs by 1 per second towards full right lock while the handbrake is on; from
    // the field's initial -0.6 that takes 1.6 s.
    if (BrakeForFinish) {
        car.gasInput = 0.0f;
        car.handbrakeInput = 1.0f;
        car.boostInput = 0.0f;
        car.steerInput = FinishSteerTimer;
        if (FinishSteerTimer < kFinishSteerEnd) FinishSteerTimer += Time().deltaTime;
    }
    // Tested last, so its steering wins if both flags are set. Gas is not touched here, unlike at
    // the finish, so the driver's gas input stays while the handbrake holds the car.
    if (BrakeForStart) {
        car.steerInput = 0.0f;
        car.handbrakeInput = 1.0f;
        car.boostInput = 0.0f;
    }
}

}  // namespace skarveld
