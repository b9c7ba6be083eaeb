// The mission modes: one row each, with what the mode does at preparation, at the start, in every
// frame of its run and on the HUD, and the checkpoint rules that all modes share.

#include "missions/mission_modes.h"

#include <array>
#include <cmath>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "core/game_control.h"
#include "garage/garage_controller.h"
#include "missions/mission_text.h"
#include "missions/navigation_debugger.h"
#include "missions/race_point.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
using MissionText::Clock;
using MissionText::Plain;
using MissionText::Whole;

constexpr float kTwoMinutes = 120.0f;         // s of the top-speed, free-drift and cop-chase clocks
constexpr float kTopSpeed = 238.0f;           // the car's own speed value that wins a top-speed run (319 shown)
// The main value is LeftTime as a rule leaves it before FinishedRace. Lower is better, so some
// wins store 0 or minus the time left, while a lost run stores one of these two large values.
constexpr float kTimedOut = 2000.0f;          // main value of a run whose clock ran out
constexpr float kFailed = 10000.0f;           // main value that no target lets pass
constexpr float kSecondsPerNearMiss = 12.0f;  // s on the clock of a near-miss run per car to pass
constexpr float kCatchRate = 4.0f;            // damage per second while the offender is being rammed
constexpr float kHelicopterJoinsAt = 40.0f;   // damage at which the pursuit helicopter comes
constexpr float kFullDamage = 100.0f;
constexpr float kCheckpointFlash = 0.2f;           // alpha of the checkpoint flash
constexpr float kPoliceBeforeHelicopter = 220.0f;  // s since the last police event before the helicopter joins
constexpr int kCircuitLaps = 3;
constexpr int kCheckpointVoiceLine = 9;
constexpr int kPassengerSlot = 3;           ///< start slot of the passenger and helicopter modes
const char* kTimeSpaces = "             ";  // between the two headings above the time line

// An object already in the asked state is left alone, so the frame rules can call this in every
// frame without switching it again. A null reference is ignored.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}
void ShowSlider(const Ref<Slider>& slider, bool shown) {
    if (Slider* target = slider.Get()) Show(Ref<Object>(&target->GameObject()), shown);
}
void SliderValue(const Ref<Slider>& slider, float value) {
    if (Slider* target = slider.Get()) target->SetValue(value);
}
void SliderMaximum(const Ref<Slider>& slider, float maximum) {
    if (Slider* target = slider.Get()) target->SetRange(0.0f, maximum);
}
float RoundedScore(float score) { return static_cast<float>(MissionText::Rounded(score)); }
/// The offender's damage as the cop chase's lines show it: "37/100".
std::string DamageOutOfFull(float damage) { return Whole(damage) + "/" + Whole(kFullDamage); }
}  // namespace

/// The mode rules; a friend of the mission point, so that each rule reads like the point's own code.
struct MissionModes {
    static GameUiController& Ui(RacePoint& point) { return *point.gameUiController; }
    static const GameUiController& Ui(const RacePoint& point) { return *point.gameUiController; }
    static float Speed(const RacePoint& point) { return point.carAssistant ? point.carAssistant->Speed : 0.0f; }
    // The score is rounded before it is compared, so the HUD, the slider and the win test work
    // with the same whole number.
    static float DriftScore(const RacePoint& point) {
        return point.carAssistant ? RoundedScore(point.carAssistant->DriftTotalScore) : 0.0f;
    }
    // This is the body of the car selected at the moment of the call, or null. The set-up and the
    // clean-up of a special vehicle both have to run while its mission car is selected, or the
    // trailer or passenger would be switched on another body.
    static CarInfo* Body(const RacePoint& point) {
        return point.carAndUpgrades ? point.carAndUpgrades->SelectedCarInfo.Get() : nullptr;
    }
    // The slot is index 3, so a point needs at least four spawn points. With fewer, or with that
    // one empty, the car stays where it is.
    static void SpawnOnPassengerSlot(RacePoint& point) {
        if (point.RacerSpawnPoint.size() > kPassengerSlot && point.RacerSpawnPoint[kPassengerSlot]) {
            point.PlaceCarOn(*point.RacerSpawnPoint[kPassengerSlot]);
        }
    }

    // ---- time modes: the clock runs up, the checkpoints end the run ----
    static void Elapsed(RacePoint& point, float dt) { point.LeftTime += dt; }
    static void TimeLines(const RacePoint& point, MissionLines& out) {
        out.top = point.locTarget + kTimeSpaces + point.locNow;
        out.mid = Clock(point.TargetValue) + " - " + Clock(point.LeftTime);
        out.score = point.locTarget + ": " + Clock(point.TargetValue) + ", " + point.locYourTimeScore + ": " +
                    Clock(point.LeftTime);
    }
    static void CircuitStart(RacePoint& point) {
        point.LeftTime = 0.0f;
        point.CircuitLapCount = 0;
    }
    static void CircuitLines(const RacePoint& point, MissionLines& out) {
        TimeLines(point, out);
        // CircuitLapCount counts finished laps, so the lap being driven is one more: 0 shows as
        // 1/3. After the third lap 3 + 1 is cut to 3, so the finish does not read 4/3. The written
        // 3 has to change together with kCircuitLaps.
        out.bottom = point.locLaps + " " + std::to_string(std::min(point.CircuitLapCount + 1, kCircuitLaps)) + "/3";
    }

    // ---- drift modes: twice the target minus the score, lower is better ----
    static void DriftStart(RacePoint& point) {
        GameUiController& ui = Ui(point);
        if (point.carAssistant && !point.carAssistant->DriftMode) ui.DriftModeSwitch();
        point.SupporterLeftTimer = kTwoMinutes;
        point.LeftTime = point.TargetValue;
        ShowSlider(ui.DriftCompleteSlider, true);
        SliderMaximum(ui.DriftCompleteSlider, point.TargetValue);
    }
    static void DriftFrame(RacePoint& point, float) {
        if (!point.carAssistant) return;
        // With a target of 5000 and a score of 3000 this gives 7000, and the slider gets 10000 -
        // 7000 = 3000 back. Once the score passes the target, the value drops below the target.
        point.LeftTime = 2.0f * point.TargetValue - DriftScore(point);
        SliderValue(Ui(point).DriftCompleteSlider, 2.0f * point.TargetValue - point.LeftTime);
    }
    static void DriftFreeFrame(RacePoint& point, float dt) {
        point.SupporterLeftTimer -= dt;
        if (!point.carAssistant) return;
        // DriftFrame goes first, as the test below reads the score back out of LeftTime. With a
        // target of 5000 and a score of 5001, LeftTime is 4999 and 10000 - 4999 exceeds 5000. A
        // score equal to the target does not end the run yet.
        DriftFrame(point, dt);
        if (2.0f * point.TargetValue - point.LeftTime > point.TargetValue) {
            point.FinishedRace();
        } else if (point.SupporterLeftTimer < 0.0f) {
            point.LastCheckpointContactTimer = -1.0f;
            point.LeftTime = kFailed;
            point.FinishedRace();
        }
    }
    static std::string DriftScoreLine(const RacePoint& point) {
        return point.locTarget + ": " + Plain(point.TargetValue) + ", " + point.locYourDriftScore + ": " +
               Whole(DriftScore(point));
    }
    static void DriftLines(const RacePoint& point, MissionLines& out) {
        out.top = point.locDriftScore;
        out.mid = Whole(DriftScore(point)) + " / " + Plain(point.TargetValue);
        out.score = DriftScoreLine(point);
    }
    static void DriftFreeLines(const RacePoint& point, MissionLines& out) {
        out.top = point.locDriftTimer;
        out.mid = Clock(point.SupporterLeftTimer);
        out.bottom = Whole(DriftScore(point)) + " / " + Plain(point.TargetValue);
        out.score = DriftScoreLine(point);
    }

    // ---- time left: each checkpoint adds the scene's target to the clock ----
    static void TimeLeftStart(RacePoint& point) {
        // TargetValue is the size of the clock here, and NextCheckpoint sets both to the same new
        // value, so the slider is full again after a checkpoint.
        point.LeftTime = point.TargetValue;
        ShowSlider(Ui(point).DriftCompleteSlider, true);
        SliderMaximum(Ui(point).DriftCompleteSlider, point.TargetValue);
    }
    static void TimeLeftFrame(RacePoint& point, float dt) {
        point.LeftTime -= dt;
        SliderValue(Ui(point).DriftCompleteSlider, point.LeftTime);
        // A negative value means a time-out here, but a finish with time to spare once
        // NextCheckpoint has ended the run, so this rule must not run again after the finish.
        if (point.LeftTime < 0.0f) {
            point.LeftTime = kTimedOut;
            point.FinishedRace();
        }
    }
    // With 12 s to spare the finish leaves -12 and the line shows 12; a time-out leaves 2000 and
    // shows 0.
    static void TimeLeftLines(const RacePoint& point, MissionLines& out) {
        // At the finish the main value is minus the time left, or the time-out value.
        const float left = point.FinishRace ? (point.LeftTime < 0.0f ? -point.LeftTime : 0.0f) : point.LeftTime;
        out.top = point.locTimer;
        out.mid = Whole(left) + " / " + Whole(point.TargetValue);
        out.score = point.locYourRemainingTime + ": " + Whole(left);
    }

    // ---- near misses against the clock ----
    static void PassNearStart(RacePoint& point) {
        // A target of 10 cars gives 120 s. The counter in the game control is zeroed as well,
        // because each frame copies it into PassedCarCount and near misses from before the start
        // would count.
        point.LeftTime = kSecondsPerNearMiss * point.TargetValue;
        point.PassedCarCount = 0;
        point.gameControl->TotalPassedCar = 0;
    }
    static void PassNearFrame(RacePoint& point, float dt) {
        point.LeftTime -= dt;
        Show(point.gameControl->ArrowNavigator, false);
        point.PassedCarCount = point.gameControl->TotalPassedCar;
        // The clock is tested first: if it runs out in the very frame of the last near miss, the
        // run is lost.
        if (point.LeftTime < 0.0f) {
            point.LeftTime = kTimedOut;
            point.FinishedRace();
        } else if (point.TargetValue <= static_cast<float>(point.PassedCarCount)) {
            point.LeftTime = 0.0f;
            point.FinishedRace();
        }
    }
    static void PassNearLines(const RacePoint& point, MissionLines& out) {
        out.top = point.locTimer;
        // After the finish LeftTime holds a result, 0 or 2000, and no longer seconds, so the clock
        // is shown as zero.
        out.mid = Clock(point.FinishRace ? 0.0f : point.LeftTime);
        out.bottom = point.locPassed + " " + std::to_string(point.PassedCarCount) + "/" + Plain(point.TargetValue);
        out.score = point.locTarget + ": " + Plain(point.TargetValue) + ", " + point.locYourPassedCar + ": " +
                    std::to_string(point.PassedCarCount);
    }

    // ---- top speed within two minutes ----
    static void SpeedStart(RacePoint& point) {
        point.SupporterLeftTimer = kTwoMinutes;
        point.MaxSpeedReached = 0.0f;
        ShowSlider(Ui(point).DriftCompleteSlider, true);
        SliderMaximum(Ui(point).DriftCompleteSlider, kTopSpeed);
    }
    static void SpeedFrame(RacePoint& point, float dt) {
        point.SupporterLeftTimer -= dt;
        Show(point.gameControl->ArrowNavigator, false);
        if (!point.carAssistant) return;
        // LeftTime holds the present speed while this run lasts. The maximum is taken from it
        // before a win or a time-out overwrites it with the result.
        point.LeftTime = Speed(point);
        point.MaxSpeedReached = std::max(point.MaxSpeedReached, point.LeftTime);
        SliderValue(Ui(point).DriftCompleteSlider, point.LeftTime);
        // The speed is tested before the clock, so reaching it in the frame in which the time runs
        // out still wins.
        if (point.LeftTime >= kTopSpeed) {
            point.LeftTime = 0.0f;
            point.FinishedRace();
        } else if (point.SupporterLeftTimer <= 0.0f) {
            // The run is won only by reaching the top speed: running out of time fails.
            point.LeftTime = kFailed;
            point.FinishedRace();
        }
    }
    static void SpeedLines(const RacePoint& point, MissionLines& out) {
        out.top = point.locSpeedTimer;
        out.mid = Clock(std::max(0.0f, point.SupporterLeftTimer));
        out.bottom = point.locTarget + ": " + MissionText::ShownSpeed(kTopSpeed) + " - " +
                     MissionText::ShownSpeed(point.FinishRace ? point.MaxSpeedReached : Speed(point));
        out.score = point.locYourMaxSpeed + ": " + MissionText::ShownSpeed(point.MaxSpeedReached);
    }

    // ---- the cop chase: ram the offender before the clock runs out ----
    static void CopChaseSetUp(RacePoint& point) {
        constexpr int kFirstPoliceCar = 33, kPoliceCars = 3;
        if (point.garageController) point.garageController->isPoliceModeOn = true;
        // The pick is car 33, 34 or 35: Range leaves out its upper bound, as the pick from the
        // spawn list in HelicopterLeave also needs.
        point.SwitchToMissionCar(kFirstPoliceCar + point.GetEngine().Rand().Range(0, kPoliceCars));
        point.OffenderEscortStart();
        point.CatchScore = 0.0f;
    }
    static void CopChaseStart(RacePoint& point) {
        point.LeftTime = kTwoMinutes;
        point.CatchScore = 0.0f;
        ShowSlider(Ui(point).DriftCompleteSlider, true);
        SliderMaximum(Ui(point).DriftCompleteSlider, kFullDamage);
    }
    static void CopChaseFrame(RacePoint& point, float dt) {
        GameUiController& ui = Ui(point);
        // The clock is tested before it is counted down, so the frame that takes it below zero can
        // still bring the catch. Otherwise the loss follows in the next frame, and CopChaseLines
        // cuts the negative value to 0 in between.
        if (point.LeftTime <= 0.0f) {
            // The offender got away: the chase is lost.
            point.LeftTime = kFailed;
            point.FinishedRace();
            return;
        }
        point.LeftTime -= dt;
        if (point.CatchScore < kFullDamage) {
            SliderValue(ui.DriftCompleteSlider, point.CatchScore);
            if (ui.PoliceLight) {
                // The light's alpha is a triangle wave with a period of one second. At 0.25 s t is
                // 0.5 and the alpha 0.5, at 0.5 s t is 1 and the alpha 1, and at 1 s it is back at
                // 0.
                const float t = 2.0f * static_cast<float>(point.Time().time);
                ui.PoliceLight->SetAlpha(1.0f - std::fabs(std::fmod(t, 2.0f) - 1.0f));
            }
            // At 4 per second the full hundred takes 25 s of ramming, and the helicopter joins
            // after a little over 10 s of it.
            if (point.OffenderCaught()) point.CatchScore += kCatchRate * dt;
            if (point.CatchScore > kHelicopterJoinsAt) Show(point.gameControl->Helicopter, true);
        }
        if (point.CatchScore >= kFullDamage) {
            // The last step can overshoot, for example from 99.98 to 100.04, so the damage is cut
            // back to exactly 100.
            point.CatchScore = kFullDamage;
            if (ui.FinalMissionScoreText)
                ui.FinalMissionScoreText->SetText(point.locOffendersDamage + " " + DamageOutOfFull(kFullDamage));
            point.FinishedRace();
        }
    }
    static void CopChaseLines(const RacePoint& point, MissionLines& out) {
        if (point.CatchScore >= kFullDamage) {
            // CopChaseFrame has already written the final score text at the catch; keepScore stops
            // UpdateActiveRaceUI from replacing it with the score line left unset here.
            out.keepScore = true;
            out.top = point.locTimer;
            out.mid = Whole(point.LeftTime) + " sec";
            out.bottom = point.locDamage + " " + DamageOutOfFull(kFullDamage);
            return;
        }
        // The offender's damage counts up toward the full hundred that ends the chase.
        out.top = point.locTimer;
        out.mid = Whole(std::max(0.0f, point.LeftTime)) + " sec";
        out.bottom = point.locDamage + " " + DamageOutOfFull(point.CatchScore);
        out.score = point.locOffendersDamage + " " + DamageOutOfFull(point.CatchScore);
    }

    // ---- special vehicles ----
    static void TruckSetUp(RacePoint& point) {
        if (CarInfo* body = Body(point)) Show(body->TruckTrailer, true);
        // While there is a next checkpoint, this sets the truck on the current one, facing it,
        // instead of on a start slot.
        point.RespawnToCheckpoint();
    }
    static void TruckCleanUp(RacePoint& point) {
        if (CarInfo* body = Body(point)) Show(body->TruckTrailer, false);
    }
    static void LimousineSetUp(RacePoint& point) {
        if (CarInfo* body = Body(point)) Show(body->LimousinePassanger, true);
        SpawnOnPassengerSlot(point);
    }
    static void LimousineCleanUp(RacePoint& point) {
        if (CarInfo* body = Body(point)) Show(body->LimousinePassanger, false);
    }
    static void MotorcycleSetUp(RacePoint& point) {
        if (CarInfo* body = Body(point); body != nullptr && body->MotorPassangerRider) {
            body->MotorPassangerRider->GameObject().SetActive(true);
        }
        SpawnOnPassengerSlot(point);
    }
    static void MotorcycleCleanUp(RacePoint& point) {
        if (CarInfo* body = Body(point); body != nullptr && body->MotorPassangerRider) {
            body->MotorPassangerRider->GameObject().SetActive(false);
        }
    }
    static void CopChaseCleanUp(RacePoint& point) { point.HideOffender(); }

    // ---- the helicopter course: the car rides along, carried and unseen ----
    /// The helicopter, its camera and its sticks in place of the car's driving controls, or back.
    static void HelicopterFlown(GameUiController& ui, bool flown) {
        ui.HelicopterPlayerActive = flown;
        Show(ui.HelicopterPlayer, flown);
        Show(ui.HelicopterCamera, flown);
        Show(ui.UI_HelicopterController, flown);
        // The car's controls are made transparent and also deaf to touches, since a group that is
        // merely transparent could still take touches meant for the sticks.
        if (CanvasGroup* controls = ui.ControllerPanelCanvasGrup.Get()) {
            controls->SetAlpha(flown ? 0.0f : 1.0f);
            controls->SetInteractable(!flown);
            controls->SetBlocksRaycasts(!flown);
        }
    }
    static void HelicopterSetUp(RacePoint& point) {
        GameUiController& ui = Ui(point);
        point.gameControl->Spawning = false;
        HelicopterFlown(ui, true);
        if (Object* car = ui.PlayerCar.Get(); car != nullptr && ui.HelicopterPlayer) {
            // The car becomes a child at the helicopter's origin and is scaled to nothing, because
            // it is still active at this stage. HelicopterStart switches it off and can then give
            // it back its full size.
            car->SetParent(ui.HelicopterPlayer.Get(), false);
            car->SetLocalRotation(Identity());
            car->SetLocalPosition(Vector3(0.0f));
            car->SetLocalScale(Vector3(0.0f));
        }
        Show(ui.GameCameraParent, false);
        if (Object* helicopter = ui.HelicopterPlayer.Get(); helicopter != nullptr &&
                                                            point.RacerSpawnPoint.size() > kPassengerSlot &&
                                                            point.RacerSpawnPoint[kPassengerSlot]) {
            const Object& slot = *point.RacerSpawnPoint[kPassengerSlot];
            // The helicopter is moved after the car has been attached, so the car comes along to
            // the start slot.
            helicopter->SetPositionAndRotation(slot.Position(), slot.Rotation());
        }
    }
    static void HelicopterStart(RacePoint& point) {
        GameUiController& ui = Ui(point);
        Object* car = ui.PlayerCar.Get();
        if (car == nullptr) return;
        car->SetActive(false);
        // A kinematic body is not moved by forces or gravity, so physics does not pull the car
        // away from the helicopter that carries it.
        if (Rigidbody* body = car->GetComponent<Rigidbody>()) body->SetKinematic(true);
        if (ui.HelicopterPlayer) {
            car->SetParent(ui.HelicopterPlayer.Get(), false);
            car->SetLocalRotation(Identity());
            car->SetLocalPosition(Vector3(0.0f));
            car->SetLocalScale(Vector3(1.0f));
        }
    }
    /// Back in the car, set down at one of the city's spawn points.
    static void HelicopterLeave(RacePoint& point) {
        GameUiController& ui = Ui(point);
        HelicopterFlown(ui, false);
        point.ShowDrivingControls();
        if (Object* car = ui.PlayerCar.Get()) {
            // The car is switched on, detached and brought to full size before SpawnPlayer is
            // called. As a child of the helicopter, which has just been hidden, it would stay
            // hidden too.
            car->SetActive(true);
            car->SetParent(nullptr);
            car->SetLocalScale(Vector3(1.0f));
        }
        GameControl& control = *point.gameControl;
        if (!control.PlayerSpawnPosList.empty()) {
            const int pick = point.GetEngine().Rand().Range(0, static_cast<int>(control.PlayerSpawnPosList.size()));
            if (Object* spawn = control.PlayerSpawnPosList[static_cast<std::size_t>(pick)].Get()) {
                control.SpawnPlayer(*spawn);
            }
        }
        // The game camera comes back last, after the car has been spawned at its new place.
        Show(ui.GameCameraParent, true);
    }
    static void HelicopterFrame(RacePoint& point, float dt) {
        // This rule takes the place of Elapsed in the table row, so it has to count the time
        // itself.
        point.LeftTime += dt;
        Object* arrow = point.gameControl->ArrowNavigatorHelicopter.Get();
        if (Object* target = point.Checkpoint(point.CurrentCheckPoint); arrow != nullptr && target != nullptr) {
            // The target is taken at the arrow's own height, so the arrow turns about the vertical
            // axis and does not tip toward higher or lower gates.
            arrow->LookAt({target->Position().x, arrow->Position().y, target->Position().z});
        }
    }
};

namespace {
using M = MissionModes;

MissionModeRules TimeRow(const char* name, const char* description, int car, void (*setUp)(RacePoint&),
                         void (*cleanUp)(RacePoint&)) {
    // Fields not set here keep the defaults of MissionModeRules, among them runStart and the
    // watchdog and route flags. A car of -1 is passed for modes that name no mission car.
    MissionModeRules row;
    row.nameWord = name;
    row.descriptionWord = description;
    row.missionCar = car;
    row.setUp = setUp;
    row.frame = M::Elapsed;
    row.lines = M::TimeLines;
    row.finishCleanUp = cleanUp;
    return row;
}

/// A mode whose own rule keeps the score; `onRoute` modes are put back on their route by the watchdog and
/// after a fall into the sea.
MissionModeRules ScoreRow(const char* name, const char* description, bool onRoute, void (*runStart)(RacePoint&),
                          void (*frame)(RacePoint&, float), void (*lines)(const RacePoint&, MissionLines&)) {
    // Set-up, clean-up and mission car keep their defaults here; the cop chase adds the first two
    // to its row afterwards.
    MissionModeRules row;
    row.nameWord = name;
    row.descriptionWord = description;
    row.watchdog = onRoute;
    row.seaRespawnOnRoute = onRoute;
    row.runStart = runStart;
    row.frame = frame;
    row.lines = lines;
    return row;
}

std::array<MissionModeRules, RacePoint::kModeCount> MakeTable() {
    // Rows are placed by the value of their mode, so the modes can be filled in any order, but
    // each value has to be below kModeCount.
    std::array<MissionModeRules, RacePoint::kModeCount> table{};
    auto row = [&table](RacePoint::Mode mode) -> MissionModeRules& { return table[static_cast<std::size_t>(mode)]; };
    using Mode = RacePoint::Mode;

    row(Mode::Sprint) = TimeRow("STREET RACE", "Cross the finish line asap.", -1, nullptr, nullptr);

    row(Mode::Circuit) = TimeRow("LAP RACE", "Race a track three laps.", -1, nullptr, nullptr);
    // Extra rules are set after the row has been assigned, because the assignment replaces the
    // whole row and would wipe them. The same order holds for the cop chase and the helicopter.
    row(Mode::Circuit).runStart = M::CircuitStart;
    row(Mode::Circuit).lines = M::CircuitLines;

    row(Mode::Drift) = ScoreRow("DRIFT KING", "Make the longest drifts and collect points.", true, M::DriftStart,
                                M::DriftFrame, M::DriftLines);
    row(Mode::TimeLeft) = ScoreRow("TIME LEFT", "Get additional time at each checkpoint and complete the race.", false,
                                   M::TimeLeftStart, M::TimeLeftFrame, M::TimeLeftLines);
    row(Mode::PassNear) = ScoreRow("TRAFFIC RACER", "You must pass near the vehicles in traffic.", false,
                                   M::PassNearStart, M::PassNearFrame, M::PassNearLines);

    // The speed trap pays on contact and never runs.
    row(Mode::Radar) = {"SPEED TRAP", "You must pass as fast as you can.", false, false, false, false};

    row(Mode::Speed) = ScoreRow("MAX SPEED", "Drive as fast as you can in two minutes.", false, M::SpeedStart,
                                M::SpeedFrame, M::SpeedLines);
    row(Mode::DriftFree) = ScoreRow("DRIFT KING", "Freely make the longest drifts and collect points.", false,
                                    M::DriftStart, M::DriftFreeFrame, M::DriftFreeLines);

    constexpr int kTruck = 37, kLimousine = 36, kMotorcycle = 38;
    row(Mode::Truck) = TimeRow("TRUCK TRAILER", "Transport the car on the trailer with the truck.", kTruck,
                               M::TruckSetUp, M::TruckCleanUp);

    MissionModeRules& copChase = row(Mode::CopChase);
    copChase = ScoreRow("COP CHASE", "Catch traffic monsters before time runs out.", true, M::CopChaseStart,
                        M::CopChaseFrame, M::CopChaseLines);
    copChase.setUp = M::CopChaseSetUp;
    copChase.finishCleanUp = M::CopChaseCleanUp;

    row(Mode::Limousine) = TimeRow("LIMOUSINE", "Take the lady to her destination in a limousine.", kLimousine,
                                   M::LimousineSetUp, M::LimousineCleanUp);
    row(Mode::MotorcycleStunt).hasRules = false;
    row(Mode::MotorcycleTransport) =
        TimeRow("MOTORCYCLE PASSENGER", "Take the lady to her destination in a motorcycle.", kMotorcycle,
                M::MotorcycleSetUp, M::MotorcycleCleanUp);

    MissionModeRules& helicopter = row(Mode::Helicopter);
    helicopter = TimeRow("HELICOPTER", "Cross the finish line asap with helicopter.", -1, M::HelicopterSetUp, nullptr);
    // The helicopter is not put back on a route and gets no route guidance; HelicopterFrame turns
    // an arrow of its own instead. The return to the car hangs on backToTheCity, so the clean-up
    // passed above is null.
    helicopter.watchdog = false;
    helicopter.seaRespawnOnRoute = false;
    helicopter.routeGuidance = false;
    helicopter.runStart = M::HelicopterStart;
    helicopter.backToTheCity = M::HelicopterLeave;
    helicopter.frame = M::HelicopterFrame;

    row(Mode::CopHelicopter).hasRules = false;
    return table;
}
}  // namespace

const MissionModeRules& RulesOf(int mode) {
    // The table is built at the first call and lives until the program ends, so callers may keep
    // the reference they get.
    static const std::array<MissionModeRules, RacePoint::kModeCount> table = MakeTable();
    static const MissionModeRules none = [] {
        MissionModeRules row;
        row.hasRules = false;
        return row;
    }();
    // A mode outside the table, such as -1, gets a shared row with hasRules false, so callers need
    // no range test of their own.
    if (mode < 0 || mode >= RacePoint::kModeCount) return none;
    return table[static_cast<std::size_t>(mode)];
}

// ---- the run: the rule of the frame and the HUD lines ----

void RacePoint::ProcessActiveRaceLogic() {
    // A mode without a frame rule, such as the speed trap, does nothing here. The rule itself can
    // end the run by calling FinishedRace.
    if (const MissionModeRules& rules = Rules(); rules.frame != nullptr) rules.frame(*this, Time().deltaTime);
}

void RacePoint::UpdateActiveRaceUI() {
    const MissionModeRules& rules = Rules();
    if (rules.lines == nullptr) return;
    // The lines start out fresh in each call, so a line that the mode leaves out blanks its text:
    // a sprint clears the lap count that a circuit left at the bottom.
    MissionLines lines;
    rules.lines(*this, lines);
    GameUiController& ui = *gameUiController;
    if (ui.RaceInfoTop) ui.RaceInfoTop->SetText(lines.top);
    if (ui.RaceInfoMid) ui.RaceInfoMid->SetText(lines.mid);
    if (ui.RaceInfoBottom) ui.RaceInfoBottom->SetText(lines.bottom);
    if (ui.FinalMissionScoreText && !lines.keepScore) ui.FinalMissionScoreText->SetText(lines.score);
}

// ---- checkpoints ----

void RacePoint::NextCheckpoint() {
    GameUiController& ui = *gameUiController;
    GameControl& control = *gameControl;
    // The passed checkpoint is switched off before the index moves on, while the index still
    // points at it, so that a car still in the gate does not pass it twice.
    if (Collider* passed = CheckpointCollider(CurrentCheckPoint)) passed->SetEnabled(false);
    LastCheckpointContactTimer = 0.0f;
    ++CurrentCheckPoint;
    // CurrentCheckPoint goes back to 0 for a new lap, while this count runs on through the laps.
    ++TotalPassedCheckpoint;
    const int count = static_cast<int>(CheckPoints.size());
    if (CurrentCheckPoint < count) {
        if (Collider* next = CheckpointCollider(CurrentCheckPoint)) next->SetEnabled(true);
        if (RacePointMode == Mode::TimeLeft) {
            // With 8 s left and 20 s to add, the clock becomes 28. The target and the slider's
            // maximum take the same value, so the HUD reads 28 / 28.
            LeftTime += TempTargetForTimeLeft;
            TargetValue = LeftTime;
            SliderMaximum(ui.DriftCompleteSlider, LeftTime);
        }
        if (control.LastPoliceTimer > kPoliceBeforeHelicopter) {
            // With 10 checkpoints 10 / 3 is 3, so a sprint brings the helicopter from index 4 on.
            // In a circuit it takes two finished laps, which means the last lap.
            if ((RacePointMode == Mode::Sprint && CurrentCheckPoint > count / 3) ||
                (RacePointMode == Mode::Circuit && CircuitLapCount > 1)) {
                Show(control.Helicopter, true);
            }
        }
        // The index is below the count here, so more than count - 2 means the last checkpoint,
        // index 9 of 10. The rivals catch up as the final gate becomes the target, in a circuit
        // only on the last lap.
        if ((RacePointMode == Mode::Sprint && CurrentCheckPoint > count - 2) ||
            (RacePointMode == Mode::Circuit && CurrentCheckPoint > count - 2 && CircuitLapCount > 1)) {
            RivalsCatchUp();
        }
        if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kCheckpointVoiceLine);
    } else if (RacePointMode == Mode::TimeLeft) {
        // The sign is turned so that more time left gives a lower, better value: 12 s to spare
        // becomes -12 and beats 5 s at -5.
        LeftTime = -LeftTime;
        FinishedRace();
    } else if (RacePointMode == Mode::Circuit) {
        ++CircuitLapCount;
        if (CircuitLapCount < kCircuitLaps) {
            CurrentCheckPoint = 0;
            // The first checkpoint was switched off when it was passed, so a new lap has to switch
            // it on again.
            if (Collider* first = CheckpointCollider(0)) first->SetEnabled(true);
        } else {
            FinishedRace();
        }
    } else {
        // In the other modes the last checkpoint ends the run with the main value as the frame
        // rule has left it.
        FinishedRace();
    }
    if (ui.FlashEffect) ui.FlashEffect->SetAlpha(kCheckpointFlash);
    UseFlashFx = true;
    if (ui.GameMainAudioSources && ui.CheckpointEnterSound)
        ui.GameMainAudioSources->PlayOneShot(ui.CheckpointEnterSound);
    // FinishedRace may have been called above, so the finish is tested down here: the route is
    // refilled for a run that goes on, but not for the helicopter, which flies without route
    // guidance.
    if (RacePointMode != Mode::Helicopter && !FinishRace && !CheckPoints.empty()) RefillRoute();
}

void RacePoint::RespawnToCheckpoint() {
    if (CheckPoints.empty()) return;
    Object* current = Checkpoint(CurrentCheckPoint);
    Object* car = carAssistant ? &carAssistant->GameObject() : nullptr;
    // Checkpoint is asked for the next index before the range is tested, so it has to cope with an
    // index one past the end.
    if (Object* next = Checkpoint(CurrentCheckPoint + 1);
        CurrentCheckPoint + 1 < static_cast<int>(CheckPoints.size())) {
        if (current == nullptr) return;
        PlaceCarOn(*current);
        // The turn comes after the placing, because the direction depends on where the car stands.
        if (car != nullptr && next != nullptr) car->LookAt(next->Position());
    } else if (CurrentCheckPoint > 0) {
        // The last checkpoint has no next one to face, so the car goes back one gate and looks at
        // the last. With five checkpoints, index 4 puts it on 3, facing 4.
        Object* previous = Checkpoint(CurrentCheckPoint - 1);
        if (previous == nullptr) return;
        PlaceCarOn(*previous);
        if (car != nullptr && current != nullptr) car->LookAt(current->Position());
    } else {
        return;
    }
    // This is reached only after the car has been placed; the early returns leave the timer as it
    // was.
    LastCheckpointContactTimer = 0.0f;
}

}  // namespace skarveld
