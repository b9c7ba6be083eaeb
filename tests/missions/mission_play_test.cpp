// Whole-game runs of the missions: the autopilot drives into a point, stops, presses ready, plays the
// mission and presses continue, through the player's own inputs alone.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "content/phone/phone_screens.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "core/traffic_car_control.h"
#include "core/traffic_control.h"
#include "garage/game_pass_control.h"
#include "garage/garage_controller.h"
#include "missions/ai_player_control.h"
#include "missions/ai_racer_control.h"
#include "missions/mission_button.h"
#include "missions/mission_modes.h"
#include "missions/mission_text.h"
#include "missions/navigation_debugger.h"
#include "missions/race_point.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/online/local_game_services.h"
#include "platform/online/online_services.h"
#include "platform/physics/physics_world.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/system/files.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/play_services_control.h"
#include "support/autopilot.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kFramesPerSecond = 60;
// A crawl round three laps of the longest circuit takes over six minutes.
constexpr const char* kCollectBoxSet = "CollectBoxButton";
constexpr int kMaxMissionFrames = kFramesPerSecond * 480;

/// How the autopilot plays a mission once it has started.
enum class Play {
    Gates,       ///< drives the gates in order at a good pace
    SlowGates,   ///< drives the gates at a crawl that no target allows
    TopSpeed,    ///< floors it with nitro down the longest straight ahead
    Donuts,      ///< drifts round on the spot in bursts, each banked before the next
    DriftGates,  ///< drifts round at the start gate, in banked bursts until they reach the target, then drives the
                 ///< gates
    Stand,       ///< stands still until the clock ends the mission
    Cancel,      ///< presses the cancel button at once
    NearMisses,  ///< cruises down the middle of busy roads, brushing past the oncoming cars
    Chase,       ///< chases the offender, steering anew toward where it is now
    Fly,         ///< flies the helicopter low along the streets from gate to gate, by the keys
    SpeedTrap,   ///< no mission: drives through the trap at a speed that earns the full reward
};

/// What a finished mission left: its verdict and what its finish paid.
struct Result {
    bool finished = false;
    bool won = false;
    int paid = 0;      // coins paid by the finish itself
    float gained = 0;  // experience added by the finish itself
    int losses = 0;    // added to the loss counter
    std::string status;
    std::string score;  // the result panel's score line
};

class MissionPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The player switched the traffic off when he last played: the autopilot steers round no
        // other car, so no crash decides a run.
        folder_ = new testing::TempFolder();
        Files::WriteAtomic(folder_->Path() / "GameData.json", R"({"version": 1, "int": {"TRAFFIC": 1}})");
        game_ = new testing::GameHarness(1, folder_->Path());
        ASSERT_TRUE(game_->BootIntoCity());
        control_ = game_->GetEngine().FindObjectOfType<GameControl>(true);
    }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
        delete folder_;
        folder_ = nullptr;
    }

    static Engine& GetEngine() { return game_->GetEngine(); }
    static CarAssistant* Assistant() { return GetEngine().FindObjectOfType<CarAssistant>(true); }
    static GameUiController* Ui() { return GetEngine().FindObjectOfType<GameUiController>(true); }

    static RacePoint* Point(int id) {
        for (RacePoint* point : GetEngine().FindObjectsOfType<RacePoint>(true)) {
            if (point->RaceId == id) return point;
        }
        return nullptr;
    }

    /// Makes `code` the player's own car, as choosing it in the garage does, tuned `levels` steps
    /// in every part.
    static void ChooseOwnCar(int code, int levels = 0) {
        for (std::string_view part : SaveKeys::kPerformanceParts)
            SaveManager::SetInt(SaveKeys::PerCar(part, code), levels);
        SaveManager::SetInt(SaveKeys::kRealSelectedCar, code);
        SaveManager::SetInt(SaveKeys::kSelectedCar, code);
        GetEngine().FindObjectOfType<GarageController>(true)->SelectedCarCode = code;
        GetEngine().FindObjectOfType<CarAndUpgrades>(true)->OpenSelectedCar(code);
        Assistant()->TuningRefresh();
        game_->RunFrames(2);
    }
    static int DrivenCar() { return GetEngine().FindObjectOfType<GarageController>(true)->SelectedCarCode; }

    /// Taps a button as a player does once it shows and nothing covers it: a fading overlay or a
    /// panel still sliding in does not take the tap, a box set completed on the way is collected
    /// first, as its panel comes up over everything, and a prompt the phone brings up is put off.
    static bool TapWhenShown(const char* button) {
        for (int frame = 0; frame < kFramesPerSecond * 5; ++frame) {
            if (game_->Tap(button)) return true;
            game_->Tap(kCollectBoxSet);
            game_->Tap(PhoneWidgets::kRateLater);
            game_->Tap(PhoneWidgets::kPromotionLater);
        }
        return false;
    }

    /// Brakes until the car stands, against the way the car rolls: a car knocked backwards is stopped with the gas,
    /// since holding the brake key on it would reverse it down the street.
    static void BrakeToAStop() {
        const Object& car = control_->GameObject();
        SDL_Scancode held = SDL_SCANCODE_UNKNOWN;
        Vector3 last = car.Position();
        for (int frames = 0; frames < kFramesPerSecond * 10 && Assistant()->Speed >= 1.0f; ++frames) {
            const Vector3 moved = car.Position() - last;
            last = car.Position();
            const SDL_Scancode brake = glm::dot(moved, car.Forward()) < 0.0f ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN;
            if (brake != held) {
                if (held != SDL_SCANCODE_UNKNOWN) game_->HoldKey(held, false);
                game_->HoldKey(brake, true);
                held = brake;
            }
            game_->RunFrames(1);
        }
        if (held != SDL_SCANCODE_UNKNOWN) game_->HoldKey(held, false);
        game_->RunFrames(2);
    }
    static float Flat(const Vector3& v) { return glm::length(Vector2(v.x, v.z)); }

    /// Spawns the car at the game's spawn point nearest to `goal` and lets the spawn's freeze run out.
    static bool PlaceNear(const Vector3& goal) {
        Object* nearest = nullptr;
        for (const Ref<Object>& spawn : control_->PlayerSpawnPosList) {
            if (spawn && (nearest == nullptr || Flat(spawn->Position() - goal) < Flat(nearest->Position() - goal))) {
                nearest = spawn.Get();
            }
        }
        if (nearest == nullptr) return false;
        control_->SpawnPlayer(*nearest);
        return game_->RunUntil([] { return !control_->Spawning; }, kFramesPerSecond * 3);
    }

    /// Drives to the point, stops inside it and stands until its ready panel shows. A car slowed
    /// down by a crash inside another point on the way is taken by that point, as any player's would
    /// be: the driver starts that mission, cancels it, continues and drives on.
    static bool TakePoint(RacePoint& point) {
        if (!game_->RunUntil([&] { return !point.RaceAccept; }, kFramesPerSecond * 8)) return false;
        Vector3 goal = point.GameObject().Position();
        const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
        if (NavMeshHit hit; navigation != nullptr && navigation->SamplePosition(goal, hit, 10.0f)) goal = hit.position;
        // Near at cruising speed, then the last stretch slowly from a standstill; a car knocked off
        // the point while it stops drives back onto it.
        for (int attempt = 0;
             attempt == 0 || (attempt < kPointAttempts && Flat(control_->GameObject().Position() - goal) > kStoodOff);
             ++attempt) {
            for (float arrival : {25.0f, 3.0f}) {
                if (!DriveLeg(point, goal, arrival)) return false;
                BrakeToAStop();
            }
        }
        if (game_->RunUntil([&] { return point.RaceAccept && !point.FinishRace; }, kFramesPerSecond * 8)) return true;
        ReportPointNotTaken(point);
        return false;
    }

    /// Drives to within `arrival` m of `goal` on the way to `point`, cancelling any other mission that
    /// takes the car on the way; false, with the failure added, when the car cannot get there.
    static bool DriveLeg(const RacePoint& point, const Vector3& goal, float arrival) {
        bool arrived = false;
        bool replaced = false;
        int detours = 0;
        while (!arrived) {
            testing::Autopilot pilot(*game_);
            if (Flat(pilot.CarPosition() - goal) < arrival) break;
            if (!pilot.PlanTo(goal)) {
                // A crash can leave the car off the roads, where no route starts; the game's own
                // spawn puts it back at the spawn point nearest the goal, once per leg.
                if (replaced || !PlaceNear(goal)) {
                    ADD_FAILURE() << "no road to the point " << point.RaceId;
                    return false;
                }
                replaced = true;
                continue;
            }
            RacePoint* other = nullptr;
            for (int frames = 0; frames < kFramesPerSecond * 240 && !arrived && other == nullptr;
                 frames += kDriveChunk) {
                arrived = pilot.Drive(kDriveChunk, arrival);
                other = ForeignMission(point);
            }
            if (other == nullptr && !arrived) {
                ADD_FAILURE() << "the car did not reach the point " << point.RaceId << ", it stands at "
                              << pilot.CarPosition().x << " " << pilot.CarPosition().z;
                return false;
            }
            if (other != nullptr && (++detours > kMaxDetours || !PlayMission(*other, Play::Cancel).finished)) {
                ADD_FAILURE() << "the point " << other->RaceId << " kept the car on the way to " << point.RaceId;
                return false;
            }
        }
        return true;
    }

    /// Why a point did not take the car that stands on it: how far off and how fast, and its nearest rival.
    static void ReportPointNotTaken(const RacePoint& point) {
        const Vector3 car = control_->GameObject().Position();
        float rival = 1e9f;
        for (const Ref<AiRacerControl>& racer : control_->RacerAi) {
            if (racer && racer->GameObject().ActiveSelf())
                rival = std::min(rival, Flat(racer->GameObject().Position() - car));
        }
        ADD_FAILURE() << "the point " << point.RaceId << " did not take the car: it stands "
                      << Flat(car - point.GameObject().Position()) << " m from it at " << Assistant()->Speed
                      << " km/h, the nearest rival " << rival << " m away";
    }

    /// The mission, other than `wanted`, that has taken the car and waits on its ready panel.
    static RacePoint* ForeignMission(const RacePoint& wanted) {
        RacePoint* current = control_->CurrentRacePoint.Get();
        return current != nullptr && current != &wanted && current->RaceAccept && !current->FinishRace ? current
                                                                                                       : nullptr;
    }

    /// The helicopter's four sticks as the keys hold them: each -1, 0 or 1.
    struct Sticks {
        int turn = 0, forward = 0, climb = 0;
    };

    /// What a driver keeps in mind from one frame of play to the next.
    struct Course {
        int gate = -1;       ///< the gate the route was planned to
        int goal = -1;       ///< the spawn point a near-miss cruise heads for
        Vector3 waypoint{};  ///< where the helicopter flies now
        Sticks held;         ///< the helicopter keys now down
    };

    /// One frame of play; false when the autopilot cannot go on.
    static bool PlayFrame(RacePoint& point, Play how, testing::Autopilot& pilot, Course& course, int frame) {
        switch (how) {
            case Play::Gates:
            case Play::SlowGates: {
                // Put back on the route by the watchdog, the driver heads for the gate anew from there.
                if (control_->Spawning) {
                    course.gate = -1;
                    game_->RunFrames(1);
                    return true;
                }
                if (course.gate != point.CurrentCheckPoint) {
                    Object* next = point.CurrentCheckPoint < static_cast<int>(point.CheckPoints.size())
                                       ? point.CheckPoints[static_cast<std::size_t>(point.CurrentCheckPoint)].Get()
                                       : nullptr;
                    if (next == nullptr || !pilot.PlanTo(next->Position())) return false;
                    course.gate = point.CurrentCheckPoint;
                }
                pilot.Drive(1, 0.0f);
                return true;
            }
            case Play::TopSpeed: pilot.Drive(1, 0.0f); return true;
            case Play::Donuts: DonutFrame(pilot, frame); return true;
            case Play::DriftGates:
                // As a player watching the drift counter would: how far one burst slides varies a lot.
                if (frame < kMostStartBursts * (kDonutFrames + kBankFrames) &&
                    Assistant()->DriftTotalScore <= point.TargetValue) {
                    DonutFrame(pilot, frame);
                    return true;
                }
                return PlayFrame(point, Play::Gates, pilot, course, frame);
            case Play::Stand: pilot.Brake(1); return true;
            case Play::Cancel: game_->RunFrames(1); return true;
            case Play::NearMisses: {
                // Overtakes one car after another, just clear of its side; between them, on toward a far
                // spawn point where the roads are busy.
                if (frame % kReplanFrames == 0) {
                    const Vector3 at = pilot.CarPosition();
                    if (const std::optional<Vector3> beside = BesideNextCar(at)) {
                        course.goal = -1;
                        pilot.PlanTo(*beside);
                    } else if (course.goal < 0 || Flat(at - SpawnAt(course.goal)) < kGoalReached) {
                        course.goal = FarSpawn(at, course.goal);
                        if (course.goal < 0 || !pilot.PlanTo(SpawnAt(course.goal))) course.goal = -1;
                    }
                }
                return DriveOrWait(pilot);
            }
            case Play::Chase: {
                const AiPlayerControl* offender = GetEngine().FindObjectOfType<AiPlayerControl>(true);
                if (offender == nullptr) return false;
                if (frame % kChaseReplanFrames == 0) {
                    // It aims along the offender's own way ahead of it, the farther the farther behind it is,
                    // so that it cuts the offender's corners.
                    const Vector3 at = offender->GameObject().Position();
                    const float behind = Flat(at - pilot.CarPosition());
                    Vector3 aim = at;
                    if (offender->Target) aim = AlongTheWay(at, offender->Target->Position(), behind * kChaseLead);
                    // Where the mesh plans no way, straight at the offender beats waiting for it to come by.
                    if (!pilot.PlanTo(aim) && !pilot.PlanTo(at)) pilot.FollowRoute({pilot.CarPosition(), at});
                    // Fallen behind, the nitro makes up what the offender's start and a knock took.
                    pilot.SetNitro(behind > kChaseNitroBehind);
                    // Close behind, it goes only as fast as the offender plus what closes the gap: charging in
                    // at full speed rams the offender and overshoots the corner it has just taken.
                    const float fleeing = offender->AiPlayer ? Flat(offender->AiPlayer->Velocity()) * kKmhPerMps : 0.0f;
                    pilot.SetCruiseSpeed(
                        std::clamp(fleeing + (behind - kChaseKeep) * kChaseClosing, kChaseCornerSpeed, kChaseSpeed));
                }
                return DriveOrWait(pilot);
            }
            case Play::Fly: FlyFrame(point, course, frame); return true;
            case Play::SpeedTrap: return false;
        }
        return false;
    }

    /// The place `distance` metres along the road from `from` toward `to`; `to` when the road is shorter.
    static Vector3 AlongTheWay(const Vector3& from, const Vector3& to, float distance) {
        const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
        NavMeshPath path;
        if (navigation == nullptr || !navigation->CalculatePath(from, to, path) || path.Corners().size() < 2)
            return from;
        const std::span<const Vector3> corners = path.Corners();
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const float leg = Flat(corners[i] - corners[i - 1]);
            if (leg >= distance && leg > 0.0f) return corners[i - 1] + (corners[i] - corners[i - 1]) * (distance / leg);
            distance -= leg;
        }
        return corners.back();
    }

    /// Drives a frame along the route, or waits a frame when no route could be planned.
    static bool DriveOrWait(testing::Autopilot& pilot) {
        if (pilot.Route().empty()) {
            game_->RunFrames(1);
        } else {
            pilot.Drive(1, 0.0f);
        }
        return true;
    }

    /// A place just clear of the side of the nearest traffic car ahead of `at`, on the side the player
    /// is on, a little past its nose: driving there passes it close enough to count.
    static std::optional<Vector3> BesideNextCar(const Vector3& at) {
        const Object& car = control_->GameObject();
        Vector3 ahead = car.Forward();
        ahead.y = 0.0f;
        const TrafficCarControl* best = nullptr;
        float bestDistance = kNearMissSight;
        for (const TrafficCarControl* traffic : GetEngine().FindObjectsOfType<TrafficCarControl>(false)) {
            const Vector3 offset = traffic->GameObject().Position() - at;
            const float distance = Flat(offset);
            if (distance < bestDistance && glm::dot(Vector3(offset.x, 0.0f, offset.z), ahead) > kPassedBy) {
                best = traffic;
                bestDistance = distance;
            }
        }
        if (best == nullptr) return std::nullopt;
        const Object& other = best->GameObject();
        Vector3 side = other.Right();
        side.y = 0.0f;
        side = glm::normalize(side);
        if (glm::dot(at - other.Position(), side) < 0.0f) side = -side;
        Vector3 forward = other.Forward();
        forward.y = 0.0f;
        return other.Position() + side * kPassAside + glm::normalize(forward) * kPassPastNose;
    }

    static Vector3 SpawnAt(int index) {
        return control_->PlayerSpawnPosList[static_cast<std::size_t>(index)]->Position();
    }

    /// The next spawn point after `after` that lies a long drive from `from`; -1 when none does.
    static int FarSpawn(const Vector3& from, int after) {
        const int count = static_cast<int>(control_->PlayerSpawnPosList.size());
        for (int step = 1; step <= count; ++step) {
            const int index = (after + step + count) % count;
            if (control_->PlayerSpawnPosList[static_cast<std::size_t>(index)] &&
                Flat(SpawnAt(index) - from) > kFarDrive) {
                return index;
            }
        }
        return -1;
    }

    /// One frame of flight toward the current gate, low along the road that leads there: the pilot turns
    /// first and flies on once facing the next corner.
    static void FlyFrame(RacePoint& point, Course& course, int frame) {
        Object* helicopter = Ui()->HelicopterPlayer.Get();
        const auto index = static_cast<std::size_t>(point.CurrentCheckPoint);
        Sticks sticks;
        if (helicopter != nullptr && index < point.CheckPoints.size() && point.CheckPoints[index]) {
            const Vector3 gate = point.CheckPoints[index]->Position();
            const Vector3 at = helicopter->Position();
            if (frame % kReplanFrames == 0) {
                course.waypoint = gate;
                NavMeshPath path;
                const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
                if (navigation != nullptr && navigation->CalculatePath({at.x, gate.y, at.z}, gate, path)) {
                    for (const Vector3& corner : path.Corners()) {
                        course.waypoint = corner;
                        if (Flat(corner - at) > kCornerReached) break;
                    }
                }
            }
            const Vector3 ahead = helicopter->Forward();
            const Vector2 to{course.waypoint.x - at.x, course.waypoint.z - at.z};
            const float yaw =
                glm::degrees(std::atan2(ahead.x * to.y - ahead.z * to.x, ahead.x * to.x + ahead.z * to.y));
            sticks.turn = yaw < -kFacing ? 1 : (yaw > kFacing ? -1 : 0);
            sticks.forward = std::fabs(yaw) < kFlyOnWithin ? 1 : 0;
            const float height = at.y - (gate.y + kFlightHeight);
            sticks.climb = height < -kHeightBand ? 1 : (height > kHeightBand ? -1 : 0);
        }
        HoldSticks(course.held, sticks);
        game_->RunFrames(1);
    }

    /// Holds the helicopter's keys for `wanted`, pressing and letting go only what changed.
    static void HoldSticks(Sticks& held, const Sticks& wanted) {
        auto pair = [](int& now, int want, int negative, int positive) {
            if (now == want) return;
            if (now != 0) game_->HoldKey(now < 0 ? negative : positive, false);
            if (want != 0) game_->HoldKey(want < 0 ? negative : positive, true);
            now = want;
        };
        pair(held.turn, wanted.turn, SDL_SCANCODE_A, SDL_SCANCODE_D);
        pair(held.forward, wanted.forward, SDL_SCANCODE_S, SDL_SCANCODE_W);
        pair(held.climb, wanted.climb, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP);
    }

    /// Drifts round for a burst, then stands on the brake long enough for the drift to be banked.
    static void DonutFrame(testing::Autopilot& pilot, int frame) {
        if (frame % (kDonutFrames + kBankFrames) < kDonutFrames) {
            pilot.Donuts(1, kDonutSpeed, 1);
        } else {
            pilot.Brake(1);
        }
    }

    /// Starts the taken point through the ready button, plays it `how` until it ends and leaves it
    /// through the continue button.
    static Result PlayMission(RacePoint& point, Play how) {
        Result result;
        game_->RunSeconds(0.5f);
        if (!TapWhenShown(HudButtons::kReady)) {
            ADD_FAILURE() << "no ready button for " << point.RaceId;
            return result;
        }
        if (!game_->RunUntil([&] { return point.CountDown <= -0.5f; }, kFramesPerSecond * 5)) return result;
        testing::Autopilot pilot(*game_);
        if (!SetUpPilot(pilot, how)) return result;
        // Counted before the cancel button, whose tap may already end the mission.
        const int losses = SaveManager::GetInt(SaveKeys::kTotalLose, 0);
        int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        float xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
        if (how == Play::Cancel && !TapWhenShown(HudButtons::kCancelMission)) {
            ADD_FAILURE() << "no cancel button for " << point.RaceId;
            return result;
        }
        Course course;
        float drift = 0.0f;
        int nearMisses = 0;
        int frame = 0;
        for (; !point.FinishRace && frame < kMaxMissionFrames; ++frame) {
            // What the frame that ends the mission pays is the finish's; drift and near-miss payouts come before.
            coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
            xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
            drift = Assistant()->DriftScore;
            nearMisses = control_->TotalPassedCar;
            if (!PlayFrame(point, how, pilot, course, frame)) break;
        }
        HoldSticks(course.held, {});
        // A drift banked or a near miss made in the finishing frame pays its own coins and experience
        // beside the mission's.
        if (drift > 0.0f && Assistant()->DriftScore == 0.0f) {
            const int points = static_cast<int>(drift);
            const int experience = points / kDriftPointsPerExperience;  // whole points only
            coins += points / kDriftPointsPerCoin;
            xp += static_cast<float>(experience);
        }
        if (how == Play::NearMisses) {
            const int late = control_->TotalPassedCar - nearMisses;
            coins += late * GameControl::kNearMissCoins;
            xp += static_cast<float>(late * GameControl::kNearMissCoins);
        }
        result.finished = point.FinishRace;
        if (!result.finished) {
            // Given up on: the player cancels, so that the next mission starts from a quiet city.
            ADD_FAILURE() << "the autopilot gave up on " << point.RaceId << " after " << frame / kFramesPerSecond
                          << " s at gate " << point.CurrentCheckPoint << " of " << point.CheckPoints.size();
            if (TapWhenShown(HudButtons::kCancelMission)) {
                game_->RunSeconds(1.0f);
                TapWhenShown(HudButtons::kContinue);
            }
            return result;
        }
        result.paid = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - coins;
        result.gained = SaveManager::GetFloat(SaveKeys::kXp, 0.0f) - xp;
        result.losses = SaveManager::GetInt(SaveKeys::kTotalLose, 0) - losses;
        if (Text* status = Ui()->MissionStatusText.Get()) result.status = status->GetText();
        if (Text* score = Ui()->FinalMissionScoreText.Get()) result.score = score->GetText();
        result.won = result.losses == 0;
        game_->RunSeconds(1.0f);
        // A continue 250 s after the last chase sends the police; these runs are about the missions, and
        // the chase that follows one has tests of its own.
        control_->LastPoliceTimer = 0.0f;
        if (!TapWhenShown(HudButtons::kContinue)) ADD_FAILURE() << "no continue button for " << point.RaceId;
        return result;
    }

    /// Sets the autopilot's pace for the way the mission is played; false when a top-speed run finds no
    /// road ahead.
    static bool SetUpPilot(testing::Autopilot& pilot, Play how) {
        pilot.SetCruiseSpeed(how == Play::SlowGates    ? kCrawlSpeed
                             : how == Play::Chase      ? kChaseSpeed
                             : how == Play::NearMisses ? kNearMissSpeed
                                                       : kRaceSpeed);
        if (how == Play::Chase) {
            pilot.SetCornerSpeed(kChaseCornerSpeed);
            // Every second spent against a wall lets the offender go another 30 m.
            pilot.SetQuickRecovery(kChaseStandingFrames);
        }
        if (how == Play::TopSpeed) {
            pilot.SetCruiseSpeed(400.0f);
            pilot.SetNitro(true, kNitroFrom);
            return pilot.PlanTo(StraightAhead(pilot.CarPosition()));
        }
        return true;
    }

    /// A point far along the road the car faces, for a run without gates.
    static Vector3 StraightAhead(const Vector3& from) {
        const Object& car = control_->GameObject();
        const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
        for (float distance = kLongestStraight; distance > 50.0f; distance -= 50.0f) {
            NavMeshHit hit;
            const Vector3 probe = from + car.Forward() * distance;
            if (navigation != nullptr && navigation->SamplePosition(probe, hit, 6.0f)) return hit.position;
        }
        return from;
    }

    /// Takes, plays and leaves a mission in the player's own car `car`, and checks what every
    /// mission leaves behind: the car is the player's own again, the race state is off and the save
    /// file on disk holds the wallet.
    static Result TakeAndPlay(int id, int car, Play how, int levels, bool trafficOff = true) {
        RacePoint* point = Point(id);
        if (point == nullptr) {
            ADD_FAILURE() << "no mission " << id;
            return {};
        }
        ChooseOwnCar(car, levels);
        if (!TakePoint(*point)) return {};
        EXPECT_TRUE(control_->OnRace) << id;
        Result result = PlayMission(*point, how);
        EXPECT_TRUE(result.finished) << "mission " << id << " never ended";
        EXPECT_FALSE(control_->OnRace) << id;
        EXPECT_EQ(DrivenCar(), car) << id;
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedCar, -1), car) << id;
        EXPECT_FALSE(Ui()->ControllerPanel->ActiveSelf()) << "a keyboard player gets no touch controls after " << id;
        if (const TrafficControl* traffic = GetEngine().FindObjectOfType<TrafficControl>(true)) {
            EXPECT_EQ(traffic->AllTrafficCarsParent->ActiveSelf(), !trafficOff)
                << "the traffic setting holds through " << id;
        }
        const int wallet = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        SaveManager::SaveToDisk();
        SaveManager::InitCache();
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), wallet) << id;
        return result;
    }

    static void ExpectWon(int id, const Result& result) {
        const RacePoint* point = Point(id);
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(result.won) << id << " " << result.status << ", " << result.score;
        EXPECT_EQ(result.paid, point->Reward) << id;
        EXPECT_FLOAT_EQ(result.gained, static_cast<float>(point->Reward)) << id;
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::MissionResult(id), 0), 1) << id;
        ExpectReported(id);
    }

    /// A win is told to the game services and the season pass: the achievement is unlocked, the
    /// leaderboard holds the level, and the result panel's pass row shows the level and experience.
    static void ExpectReported(int id) {
        auto* services = dynamic_cast<LocalGameServices*>(&OnlineServices::Of(GetEngine())->GameServices());
        const auto* board = GetEngine().FindObjectOfType<PlayServicesControl>(true);
        ASSERT_TRUE(services != nullptr && board != nullptr);
        bool unlocked = false;
        for (const LocalGameServices::Achievement& achievement : services->Achievements())
            unlocked = unlocked || (achievement.title == "Win 1 Race" && achievement.unlocked);
        EXPECT_TRUE(unlocked) << id;
        const int level = SaveManager::GetInt(SaveKeys::kLevel, 0);
        if (level > 0) {
            const std::vector<LocalGameServices::Score> scores =
                services->Leaderboard(board->leaderboardID_PlayerLevel_Android);
            ASSERT_FALSE(scores.empty()) << id;
            EXPECT_EQ(scores.front().score, level) << id;
        }
        const GamePassControl* pass = GetEngine().FindObjectOfType<GamePassControl>(true);
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->FinishLevelText->GetText(), "Lv. " + std::to_string(level)) << id;
        const std::string experience = pass->FinishExpText->GetText();
        const RacePoint* point = Point(id);
        EXPECT_EQ(experience, MissionText::Plain(point->CurrentXp) + "/" + MissionText::Plain(point->MaxXp)) << id;
        EXPECT_TRUE(pass->FinishGoldPass->ActiveSelf()) << id;
        EXPECT_FALSE(pass->FinishSilverPass->ActiveSelf()) << id;
    }
    static void ExpectLost(int id, const Result& result, bool cancelled) {
        const RacePoint* point = Point(id);
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(result.finished) << id;
        EXPECT_FALSE(result.won) << id << " " << result.status << ", " << result.score;
        EXPECT_EQ(result.losses, 1) << id;
        const int consolation = cancelled ? 0 : point->Reward / 8;
        EXPECT_EQ(result.paid, consolation) << id;
        EXPECT_FLOAT_EQ(result.gained, static_cast<float>(consolation)) << id;
    }

    /// Drives the car to `goal` on the roads at the autopilot's pace; false when it cannot get there.
    static bool DriveTo(const Vector3& goal, float arrival) {
        testing::Autopilot pilot(*game_);
        if (!pilot.PlanTo(goal)) return false;
        return pilot.Drive(kFramesPerSecond * 240, arrival);
    }

    /// A place on the roads `distance` metres from the point along the way it faces (behind it when
    /// negative), or the nearest place on the roads short of that.
    static std::optional<Vector3> AlongThePoint(const RacePoint& point, float distance) {
        const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
        const Object& object = point.GameObject();
        Vector3 way = object.Forward();
        way.y = 0.0f;
        way = glm::normalize(way);
        for (float d = distance; std::fabs(d) > 20.0f; d -= std::copysign(20.0f, distance)) {
            NavMeshHit hit;
            if (navigation != nullptr && navigation->SamplePosition(object.Position() + way * d, hit, 6.0f)) {
                return hit.position;
            }
        }
        return std::nullopt;
    }

    /// What passing a speed trap paid and the speed it measured.
    struct TrapPass {
        bool measured = false;
        int paid = 0;
        float gained = 0.0f;
        float speed = 0.0f;  // km/h, the car's own speed value
    };

    /// Speeds up on the road before the trap and drives through it in the band that pays the full
    /// reward; the first pass on the way there, at whatever speed, closes it for a moment only.
    static TrapPass PassSpeedTrap(RacePoint& point) {
        TrapPass pass;
        const std::optional<Vector3> from = AlongThePoint(point, -kTrapRunUp);
        const std::optional<Vector3> beyond = AlongThePoint(point, kTrapRunOut);
        if (!from || !beyond) {
            ADD_FAILURE() << "no road through the speed trap " << point.RaceId;
            return pass;
        }
        if (!DriveTo(*from, 10.0f)) {
            ADD_FAILURE() << "the car did not reach the run-up to " << point.RaceId;
            return pass;
        }
        BrakeToAStop();
        if (!game_->RunUntil([&] { return !point.RadarUsed && !control_->OnRace; }, kFramesPerSecond * 5)) return pass;
        // What the frame of the pass pays is the trap's: a slide or a box on the way pays before it.
        int coins = 0;
        float xp = 0.0f;
        {
            testing::Autopilot pilot(*game_);
            pilot.SetCruiseSpeed(kTrapSpeed);
            if (!pilot.PlanTo(*beyond)) return pass;
            for (int frames = 0; frames < kFramesPerSecond * 60 && !point.RadarUsed; ++frames) {
                coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
                xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
                if (pilot.Drive(1, 10.0f)) break;
            }
        }
        pass.measured = point.RadarUsed;
        pass.paid = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - coins;
        pass.gained = SaveManager::GetFloat(SaveKeys::kXp, 0.0f) - xp;
        pass.speed = point.TempSpeedForRadar;
        BrakeToAStop();
        game_->RunUntil([&] { return !point.RadarUsed && !control_->OnRace; }, kFramesPerSecond * 5);
        return pass;
    }

    /// Plays the street race `runs` times in a row: each run starts where the first did and pays in full.
    static void StreetRaceRuns(int runs);
    /// On the grid, no rival stands behind the player in his lane: a player who starts a moment after
    /// the lights would be rammed.
    static void ExpectNoRivalBehindOnTheGrid();
    /// The chase camera looks over the car at the road `distance` m ahead.
    static void ExpectTheRoadAheadSeen(float distance);
    /// The arrow over the car points at the race's next gate, the route line runs on the street from the
    /// car to it, and the minimap flags that gate and dots the way there.
    static void ExpectWayShownToNextGate(const RacePoint& point, const NavigationDebugger& route);

    static constexpr float kRaceSpeed = 60.0f;     // km/h on straights in a race
    static constexpr float kCrawlSpeed = 16.0f;    // km/h, too slow to win and to drift
    static constexpr float kDonutSpeed = 38.0f;    // km/h held while drifting round
    static constexpr int kDriftPointsPerCoin = 6;  // what a banked drift pays
    static constexpr int kDriftPointsPerExperience = 16;
    static constexpr int kDonutFrames = kFramesPerSecond * 4;  // one burst of drifting
    static constexpr int kBankFrames = kFramesPerSecond * 2;   // standing until the burst is banked
    static constexpr int kMostStartBursts = 12;                // drifted at the start gate before the gates
    static constexpr float kNitroFrom = 195.0f;                // km/h where the engine alone gains little more
    static constexpr float kLongestStraight = 1100.0f;         // m looked ahead for a top-speed run
    static constexpr int kDriveChunk = 30;                     // frames driven between two looks at the missions
    static constexpr int kMaxDetours = 3;                      // foreign missions cancelled on one way to a point
    static constexpr int kPointAttempts = 3;                   // drives onto a point before the driver gives up
    static constexpr float kStoodOff = 6.0f;                   // m from a point's centre: well inside its 7 m trigger
    static constexpr float kChaseSpeed = 200.0f;               // km/h on straights behind the offender
    static constexpr float kNearMissSpeed = 90.0f;             // km/h: fast enough that a close pass counts
    static constexpr float kTrapSpeed = 140.0f;                // km/h through a speed trap: its full-reward band
    static constexpr float kTrapRunUp = 420.0f;                // m of road before a trap to speed up on
    static constexpr float kTrapRunOut = 120.0f;               // m of road after it
    static constexpr float kFarDrive = 450.0f;                 // m to a spawn point worth cruising to
    static constexpr float kGoalReached = 30.0f;               // m from a cruise's goal where the next is chosen
    static constexpr int kReplanFrames = 15;                   // frames between two plans toward a moving goal
    static constexpr int kChaseReplanFrames = 8;               // frames between two plans toward the offender
    static constexpr float kChaseLead = 0.3f;  // m along the offender's way that the chase aims ahead, per m behind
    static constexpr float kChaseCornerSpeed = 40.0f;  // km/h through a right-angle turn behind the offender
    static constexpr int kChaseStandingFrames = 40;    // frames held up before the chase backs out
    static constexpr float kChaseNitroBehind = 40.0f;  // m behind the offender from which the chase holds the nitro
    static constexpr float kNearMissSight = 160.0f;    // m within which a car is worth overtaking
    static constexpr float kPassedBy = 4.0f;           // m ahead of the player's car a car must still be
    static constexpr float kPassAside = 3.0f;          // m from a car's centre line to the player's
    static constexpr float kPassPastNose = 6.0f;       // m beyond a car's centre where the pass aims
    static constexpr float kFlightHeight = 2.6f;       // m over the road: through the gates, under their banners
    static constexpr float kCornerReached = 8.0f;      // m from a corner of the road where the next one is taken
    static constexpr float kFacing = 4.0f;             // degrees off the way within which the pilot stops turning
    static constexpr float kFlyOnWithin = 20.0f;       // degrees off the way within which the pilot flies on
    static constexpr float kHeightBand = 0.4f;         // m above or below the flight height that are let be
    // Close behind the offender, the chase matches its speed; farther back, it closes in.
    static constexpr float kChaseKeep = 12.0f;    // m behind the offender where the chase goes as fast as it
    static constexpr float kChaseClosing = 4.0f;  // km/h faster than the offender per m farther behind than that
    static constexpr float kKmhPerMps = 3.6f;
    static constexpr std::size_t kLeastDots = 5;  // minimap dots on the way to a race's next gate, a good way off

    static inline testing::TempFolder* folder_ = nullptr;
    static inline testing::GameHarness* game_ = nullptr;
    static inline GameControl* control_ = nullptr;
};

// Cars the player might pick for each kind of mission; the special-car modes put their own car in.
constexpr int kFullTuning = 4;  // the top level the garage sells in each part
constexpr int kRacer = 17, kDrifter = 16, kTopSpeedCar = 45, kEveryday = 3;

void MissionPlay::ExpectNoRivalBehindOnTheGrid() {
    constexpr float kLaneHalf = 2.0f;  // m either side of the car's centre line
    const Object& grid = Assistant()->VehicleControl->GameObject();
    int rivals = 0;
    for (const Ref<AiRacerControl>& rival : control_->RacerAi) {
        if (!rival || !rival->GameObject().ActiveInHierarchy()) continue;
        ++rivals;
        const Vector3 seen = grid.InverseTransformPoint(rival->GameObject().Position());
        EXPECT_FALSE(std::fabs(seen.x) < kLaneHalf && seen.z < 0.0f) << "a rival starts behind the player";
    }
    EXPECT_GT(rivals, 0);
}

void MissionPlay::ExpectTheRoadAheadSeen(float distance) {
    VehicleController* car = Assistant()->VehicleControl.Get();
    const ChaseCamera* camera = GetEngine().FindObjectOfType<ChaseCamera>(true);
    ASSERT_TRUE(car != nullptr && camera != nullptr);
    const Object& body = car->GameObject();
    const Vector3 forward = glm::normalize(Vector3(body.Forward().x, 0.0f, body.Forward().z));
    const Vector3 road = Vector3(body.Position().x, 0.0f, body.Position().z) + forward * distance;
    const Vector3 eye = camera->GameObject().Position();
    for (const RaycastHit& hit : GetEngine().System<PhysicsWorld>()->RaycastAll(eye, road - eye, Distance(eye, road)))
        EXPECT_NE(hit.rigidbody, car->Body()) << "the car hides the road " << distance << " m ahead of it";
}

void MissionPlay::ExpectWayShownToNextGate(const RacePoint& point, const NavigationDebugger& route) {
    constexpr float kNearCar = 4.0f;  // m: the car's front, or a gate's point on the street
    const Object& body = Assistant()->VehicleControl->GameObject();
    const Object* gate = point.CheckPoints[static_cast<std::size_t>(point.CurrentCheckPoint)].Get();
    ASSERT_NE(gate, nullptr);
    const Object* arrow = control_->ArrowNavigator.Get();
    ASSERT_TRUE(arrow != nullptr && arrow->ActiveInHierarchy());
    const Vector3 toGate = gate->Position() - arrow->Position();
    EXPECT_GT(glm::dot(glm::normalize(Vector2(arrow->Forward().x, arrow->Forward().z)),
                       glm::normalize(Vector2(toGate.x, toGate.z))),
              0.99f);
    // The line runs on the street from the car to the gate.
    ASSERT_TRUE(route.LineMesh && route.LineMesh->Enabled());
    const std::vector<Vector3>& line = route.LineMesh->Positions();
    ASSERT_GE(line.size(), 2u);
    const Vector2 car(body.Position().x, body.Position().z), at(gate->Position().x, gate->Position().z);
    EXPECT_LT(glm::length(Vector2(line.front().x, line.front().z) - car), kNearCar);
    float closest = 1e9f;
    for (const Vector3& p : line) closest = std::min(closest, glm::length(Vector2(p.x, p.z) - at));
    EXPECT_LT(closest, kNearCar) << "the line does not reach the gate";
    for (const Vector3& p : line) EXPECT_LT(std::fabs(p.y - body.Position().y), kNearCar) << "off the street";
    const RectTransform& flag = *route.MiniMapRouteMarks.front();
    EXPECT_TRUE(flag.GameObject().ActiveInHierarchy());
    EXPECT_NEAR(flag.AnchoredPosition().x, gate->Position().x, 0.01f);
    EXPECT_NEAR(flag.AnchoredPosition().y, gate->Position().z, 0.01f);
    std::vector<Vector2> dots;
    for (std::size_t i = 1; i < route.MiniMapRouteMarks.size(); ++i) {
        const RectTransform& dot = *route.MiniMapRouteMarks[i];
        if (dot.GameObject().ActiveSelf()) dots.push_back(dot.AnchoredPosition());
    }
    EXPECT_GE(dots.size(), kLeastDots);
    if (!dots.empty()) {
        EXPECT_LT(glm::length(dots.front() - car), NavigationDebugger::kMiniMapMarkSpacing + kNearCar);
    }
    for (std::size_t i = 1; i < dots.size(); ++i)
        EXPECT_LE(glm::length(dots[i] - dots[i - 1]), NavigationDebugger::kMiniMapMarkSpacing + 0.01f) << i;
}

void MissionPlay::StreetRaceRuns(int runs) {
    constexpr int kStreetRace = 1001;
    RacePoint* point = Point(kStreetRace);
    ASSERT_NE(point, nullptr);
    ChooseOwnCar(kRacer);
    Vector3 firstStart{};
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(TakePoint(*point));
        const Vector3 start = control_->GameObject().Position();
        if (run == 0) firstStart = start;
        EXPECT_LT(glm::length(start - firstStart), 0.5f) << "each run starts where the first did";
        const Result result = PlayMission(*point, Play::Gates);
        ExpectWon(kStreetRace, result);
        EXPECT_EQ(DrivenCar(), kRacer);
        EXPECT_FALSE(control_->OnRace);
    }
}

struct MissionCase {
    int id;
    int car;
    int levels;  ///< tuning steps bought for the car in every part
    Play win;
    Play lose;
};
constexpr MissionCase kCases[] = {
    {1001, kRacer, 0, Play::Gates, Play::SlowGates},                 // street race
    {1101, kRacer, 0, Play::Gates, Play::SlowGates},                 // lap race
    {1201, kDrifter, 0, Play::DriftGates, Play::SlowGates},          // drift through the gates
    {1301, kRacer, 0, Play::Gates, Play::Stand},                     // time left
    {1801, kEveryday, 0, Play::Gates, Play::SlowGates},              // truck and trailer
    {2001, kEveryday, 0, Play::Gates, Play::SlowGates},              // limousine
    {2101, kEveryday, 0, Play::Gates, Play::SlowGates},              // motorcycle passenger
    {1601, kTopSpeedCar, kFullTuning, Play::TopSpeed, Play::Stand},  // top speed, for a player who saves nitro
    {1701, kDrifter, 0, Play::Donuts, Play::Stand},  // free drift, last: its donuts leave the car where they end
};

/// A mission point and how a player in a car that suits it wins it.
struct PointWin {
    int id;
    int car;
    int levels;  ///< tuning steps bought for the car in every part
    Play how;
};
constexpr PointWin kEveryPoint[] = {
    {1001, kRacer, 0, Play::Gates},
    {1002, kRacer, 0, Play::Gates},
    {1003, kRacer, 0, Play::Gates},
    {1020, kRacer, 0, Play::Gates},
    {1101, kRacer, 0, Play::Gates},
    {1102, kRacer, 0, Play::Gates},
    {1103, kRacer, 0, Play::Gates},
    {1201, kDrifter, 0, Play::DriftGates},
    {1202, kDrifter, 0, Play::DriftGates},
    {1203, kDrifter, 0, Play::DriftGates},
    {1301, kRacer, 0, Play::Gates},
    {1302, kRacer, 0, Play::Gates},
    {1303, kRacer, 0, Play::Gates},
    {1401, kRacer, 0, Play::NearMisses},
    {1402, kRacer, 0, Play::NearMisses},
    {1501, kRacer, 0, Play::SpeedTrap},
    {1502, kRacer, 0, Play::SpeedTrap},
    {1503, kRacer, 0, Play::SpeedTrap},
    {1601, kTopSpeedCar, kFullTuning, Play::TopSpeed},  // for a player who saves nitro
    {1602, kTopSpeedCar, kFullTuning, Play::TopSpeed},
    {1701, kDrifter, 0, Play::Donuts},
    {1702, kDrifter, 0, Play::Donuts},
    {1801, kEveryday, 0, Play::Gates},  // the special-car modes put their own car in
    {1802, kEveryday, 0, Play::Gates},
    {1901, kRacer, 0, Play::Chase},
    {1902, kRacer, 0, Play::Chase},
    {2001, kEveryday, 0, Play::Gates},
    {2002, kEveryday, 0, Play::Gates},
    {2101, kEveryday, 0, Play::Gates},
    {2102, kEveryday, 0, Play::Gates},
    {2201, kEveryday, 0, Play::Fly},
};

TEST_F(MissionPlay, EveryPointIsWonThroughTheButtonsInASuitableCarLong) {
    std::vector<int> table;
    for (const PointWin& win : kEveryPoint) table.push_back(win.id);
    for (const RacePoint* point : GetEngine().FindObjectsOfType<RacePoint>(true)) {
        EXPECT_NE(std::find(table.begin(), table.end(), point->RaceId), table.end())
            << "the point " << point->RaceId << " is not played";
    }
    for (const PointWin& win : kEveryPoint) {
        RacePoint* point = Point(win.id);
        ASSERT_NE(point, nullptr) << "no mission point " << win.id;
        const char* mode = RulesOf(static_cast<int>(point->RacePointMode)).nameWord;
        SCOPED_TRACE("mission point " + std::to_string(win.id) + " (" + (mode != nullptr ? mode : "no mode name") +
                     ")");
        ASSERT_TRUE(PlaceNear(point->GameObject().Position()));
        if (win.how == Play::SpeedTrap) {
            ChooseOwnCar(win.car, win.levels);
            const TrapPass pass = PassSpeedTrap(*point);
            EXPECT_TRUE(pass.measured) << win.id;
            EXPECT_EQ(pass.paid, point->Reward) << win.id << " measured " << pass.speed << " km/h";
            EXPECT_FLOAT_EQ(pass.gained, static_cast<float>(point->Reward)) << win.id;
            EXPECT_EQ(DrivenCar(), win.car) << win.id;
            const int wallet = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
            SaveManager::SaveToDisk();
            SaveManager::InitCache();
            EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), wallet) << win.id;
            continue;
        }
        const bool busy = win.how == Play::NearMisses;
        // The near misses need the city's cars: the player turns the traffic up for them in the settings
        // (the settings' own choice, as their button makes it), and off again after.
        if (busy) Ui()->TrafficMuch();
        const Result result = TakeAndPlay(win.id, win.car, win.how, win.levels, !busy);
        if (busy) Ui()->TrafficOff();
        ExpectWon(win.id, result);
    }
}

// The near-miss run is lost on the clock and cancelled; its win through the traffic is not driven here.
constexpr MissionCase kNearMissRun = {1401, kRacer, 0, Play::Stand, Play::Stand};

TEST_F(MissionPlay, EveryModeIsLostAndCancelledLong) {
    std::vector<MissionCase> cases(std::begin(kCases), std::end(kCases));
    cases.insert(cases.begin(), kNearMissRun);
    for (const MissionCase& mission : cases) {
        SCOPED_TRACE(mission.id);
        const int won = SaveManager::GetInt(SaveKeys::MissionResult(mission.id), 0);
        ExpectLost(mission.id, TakeAndPlay(mission.id, mission.car, mission.lose, mission.levels), false);
        ExpectLost(mission.id, TakeAndPlay(mission.id, mission.car, Play::Cancel, mission.levels), true);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::MissionResult(mission.id), 0), won) << "a loss never marks a win";
    }
}

TEST_F(MissionPlay, AStreetRaceIsWonAgainAndAgainFromTheSameStart) { StreetRaceRuns(3); }

// The mission list can put a standing car into a speed trap: it measures and pays that car once, and pays
// it again only after it has left and come back, however long it stands there.
TEST_F(MissionPlay, AStandingCarIsPaidByASpeedTrapOnceUntilItLeaves) {
    constexpr int kTrap = 1503;
    constexpr int kBadSpeedShare = 8;   // a standing car is paid the slowest band's part of the reward
    constexpr float kStanding = 10.0f;  // s, three times the trap's reopening
    RacePoint* trap = Point(kTrap);
    ASSERT_NE(trap, nullptr);
    MissionButton* row = nullptr;
    for (MissionButton* each : GetEngine().FindObjectsOfType<MissionButton>(true)) {
        if (each->MissionInfo.Get() == trap) row = each;
    }
    ASSERT_NE(row, nullptr);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        const int before = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        row->GoRacePoint();
        ASSERT_TRUE(game_->RunUntil([] { return !control_->Spawning; }, kFramesPerSecond * 10));
        game_->RunSeconds(kStanding);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - before, trap->Reward / kBadSpeedShare);
        EXPECT_FALSE(trap->RadarUsed) << "the trap has reopened for the next car";
        // Away to the first spawn point, out of the trap.
        control_->SpawnPlayer(*control_->PlayerSpawnPosList.front());
        ASSERT_TRUE(game_->RunUntil([] { return !control_->Spawning; }, kFramesPerSecond * 10));
        game_->RunSeconds(1.0f);
    }
}

// A first race is started and found by eye: no rival waits behind the car on the grid, the chase camera
// looks over the car at the road ahead, the arrow over the car points at the next gate, the route line
// runs there, and the minimap flags that gate and dots the way to it; the flag moves on with each gate,
// and all of it goes with the race.
TEST_F(MissionPlay, AStreetRaceStartsClearOfRivalsAndShowsItsWayOverTheCarAndOnTheMinimap) {
    constexpr int kFirstCar = 0;         // the first car that the introduction offers
    constexpr float kRoadAhead = 15.0f;  // m ahead of the car that the chase camera must see
    constexpr float kRefresh = 0.6f;     // s: longer than one refresh of the route
    RacePoint* point = Point(1001);
    NavigationDebugger* route = GetEngine().FindObjectOfType<NavigationDebugger>(true);
    ASSERT_TRUE(point != nullptr && route != nullptr);
    ASSERT_GT(route->MiniMapRouteMarks.size(), kLeastDots);
    ChooseOwnCar(kFirstCar);
    ASSERT_TRUE(TakePoint(*point));
    ExpectNoRivalBehindOnTheGrid();
    ASSERT_TRUE(TapWhenShown(HudButtons::kReady));
    ASSERT_TRUE(game_->RunUntil([&] { return point->CountDown <= -0.5f; }, kFramesPerSecond * 5));
    game_->RunSeconds(kRefresh);
    ASSERT_NO_FATAL_FAILURE(ExpectTheRoadAheadSeen(kRoadAhead));
    {
        SCOPED_TRACE("at the start");
        ExpectWayShownToNextGate(*point, *route);
    }

    const int first = point->CurrentCheckPoint;
    testing::Autopilot pilot(*game_);
    pilot.SetCruiseSpeed(kRaceSpeed);
    Course course;
    for (int frame = 0; point->CurrentCheckPoint == first && frame < kFramesPerSecond * 40; ++frame)
        ASSERT_TRUE(PlayFrame(*point, Play::Gates, pilot, course, frame));
    ASSERT_GT(point->CurrentCheckPoint, first);
    game_->RunSeconds(kRefresh);
    {
        SCOPED_TRACE("past a gate");
        ExpectWayShownToNextGate(*point, *route);
    }

    ASSERT_TRUE(TapWhenShown(HudButtons::kCancelMission));
    game_->RunFrames(2);
    EXPECT_FALSE(control_->ArrowNavigator->ActiveInHierarchy());
    for (const Ref<RectTransform>& mark : route->MiniMapRouteMarks) EXPECT_FALSE(mark->GameObject().ActiveSelf());
    game_->RunSeconds(1.0f);
    control_->LastPoliceTimer = 0.0f;
    EXPECT_TRUE(TapWhenShown(HudButtons::kContinue));
}

// Between the races the rivals roam about the player; none may shove the car out of the point again.
TEST_F(MissionPlay, AStreetRaceIsWonFortyTimesRunningFromTheSameStartLong) { StreetRaceRuns(40); }

}  // namespace
}  // namespace skarveld
