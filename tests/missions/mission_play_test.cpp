// Whole-game runs of the missions: the autopilot drives into a point, stops, presses ready, plays the
// mission and presses continue, through the player's own inputs alone.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "garage/game_pass_control.h"
#include "garage/garage_controller.h"
#include "missions/ai_racer_control.h"
#include "missions/mission_text.h"
#include "missions/navigation_debugger.h"
#include "missions/race_point.h"
#include "platform/navigation/nav_mesh.h"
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
    DriftGates,  ///< drifts round at the start gate, then drives the gates
    Stand,       ///< stands still until the clock ends the mission
    Cancel,      ///< presses the cancel button at once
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
        ASSERT_TRUE(game_->BootIntoGame());
        control_ = game_->GetEngine().FindObjectOfType<GameControl>(true);
        ASSERT_TRUE(game_->RunUntil([] { return control_->aaPlayerSpawnPos && !control_->Spawning; }, 600));
        game_->RunSeconds(4.0f);   // every point is on
        Ui()->PhoneCloseButton();  // a new game opens the phone on the introduction; the points wait for it
        game_->RunFrames(2);
        game_->CloseIntroductionPhone();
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
    /// panel still sliding in does not take the tap, and a box set completed on the way is collected
    /// first, as its panel comes up over everything.
    static bool TapWhenShown(const char* button) {
        for (int frame = 0; frame < kFramesPerSecond * 5; ++frame) {
            if (game_->Tap(button)) return true;
            game_->Tap(kCollectBoxSet);
        }
        return false;
    }

    /// Brakes until the car stands.
    static void BrakeToAStop() {
        game_->HoldKey(SDL_SCANCODE_DOWN, true);
        game_->RunUntil([] { return Assistant()->Speed < 1.0f; }, kFramesPerSecond * 10);
        game_->HoldKey(SDL_SCANCODE_DOWN, false);
        game_->RunFrames(2);
    }
    static float Flat(const Vector3& v) { return glm::length(Vector2(v.x, v.z)); }

    /// Drives to the point, stops inside it and stands until its ready panel shows. A car slowed
    /// down by a crash inside another point on the way is taken by that point, as any player's would
    /// be: the driver starts that mission, cancels it, continues and drives on.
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

    static bool TakePoint(RacePoint& point) {
        if (!game_->RunUntil([&] { return !point.RaceAccept; }, kFramesPerSecond * 8)) return false;
        Vector3 goal = point.GameObject().Position();
        const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
        if (NavMeshHit hit; navigation != nullptr && navigation->SamplePosition(goal, hit, 10.0f)) goal = hit.position;
        // Near at cruising speed, then the last stretch slowly from a standstill.
        for (float arrival : {25.0f, 3.0f}) {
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
            BrakeToAStop();
        }
        return game_->RunUntil([&] { return point.RaceAccept && !point.FinishRace; }, kFramesPerSecond * 8);
    }

    /// The mission, other than `wanted`, that has taken the car and waits on its ready panel.
    static RacePoint* ForeignMission(const RacePoint& wanted) {
        RacePoint* current = control_->CurrentRacePoint.Get();
        return current != nullptr && current != &wanted && current->RaceAccept && !current->FinishRace ? current
                                                                                                       : nullptr;
    }

    /// One frame of play; false when the autopilot cannot go on.
    static bool PlayFrame(RacePoint& point, Play how, testing::Autopilot& pilot, int& gate, int frame) {
        switch (how) {
            case Play::Gates:
            case Play::SlowGates: {
                // Put back on the route by the watchdog, the driver heads for the gate anew from there.
                if (control_->Spawning) {
                    gate = -1;
                    game_->RunFrames(1);
                    return true;
                }
                if (gate != point.CurrentCheckPoint) {
                    Object* next = point.CurrentCheckPoint < static_cast<int>(point.CheckPoints.size())
                                       ? point.CheckPoints[static_cast<std::size_t>(point.CurrentCheckPoint)].Get()
                                       : nullptr;
                    if (next == nullptr || !pilot.PlanTo(next->Position())) return false;
                    gate = point.CurrentCheckPoint;
                }
                pilot.Drive(1, 0.0f);
                return true;
            }
            case Play::TopSpeed: pilot.Drive(1, 0.0f); return true;
            case Play::Donuts: DonutFrame(pilot, frame); return true;
            case Play::DriftGates:
                if (frame < kDonutFrames) {
                    DonutFrame(pilot, frame);
                    return true;
                }
                return PlayFrame(point, Play::Gates, pilot, gate, frame);
            case Play::Stand: pilot.Brake(1); return true;
            case Play::Cancel: game_->RunFrames(1); return true;
        }
        return false;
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
        pilot.SetCruiseSpeed(how == Play::SlowGates ? kCrawlSpeed : kRaceSpeed);
        if (how == Play::TopSpeed) {
            pilot.SetCruiseSpeed(400.0f);
            pilot.SetNitro(true, kNitroFrom);
            if (!pilot.PlanTo(StraightAhead(pilot.CarPosition()))) return result;
        }
        // Counted before the cancel button, whose tap may already end the mission.
        const int losses = SaveManager::GetInt(SaveKeys::kTotalLose, 0);
        int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        float xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
        if (how == Play::Cancel && !TapWhenShown(HudButtons::kCancelMission)) {
            ADD_FAILURE() << "no cancel button for " << point.RaceId;
            return result;
        }
        int gate = -1;
        float drift = 0.0f;
        for (int frame = 0; !point.FinishRace && frame < kMaxMissionFrames; ++frame) {
            // What the frame that ends the mission pays is the finish's; drift payouts come before.
            coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
            xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
            drift = Assistant()->DriftScore;
            if (!PlayFrame(point, how, pilot, gate, frame)) break;
        }
        // A drift banked in the finishing frame pays its own coins and experience beside the mission's.
        if (drift > 0.0f && Assistant()->DriftScore == 0.0f) {
            coins += static_cast<int>(drift) / kDriftPointsPerCoin;
            xp += static_cast<float>(static_cast<int>(drift) / kDriftPointsPerExperience);
        }
        result.finished = point.FinishRace;
        if (!result.finished) return result;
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

    /// A point far along the road the car faces, for a run without gates.
    static Vector3 StraightAhead(const Vector3& from) {
        const Object& car = control_->GameObject();
        Vector3 ahead = from;
        const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
        for (float distance = kLongestStraight; distance > 50.0f; distance -= 50.0f) {
            NavMeshHit hit;
            const Vector3 probe = from + car.Forward() * distance;
            if (navigation != nullptr && navigation->SamplePosition(probe, hit, 6.0f)) return hit.position;
        }
        return ahead;
    }

    /// Takes, plays and leaves a mission in the player's own car `car`, and checks what every
    /// mission leaves behind: the car is the player's own again, the race state is off and the save
    /// file on disk holds the wallet.
    static Result TakeAndPlay(int id, int car, Play how, int levels) {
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
            EXPECT_FALSE(traffic->AllTrafficCarsParent->ActiveSelf()) << "the traffic setting holds through " << id;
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

    /// Plays the street race `runs` times in a row: each run starts where the first did and pays in full.
    static void StreetRaceRuns(int runs);

    static constexpr float kRaceSpeed = 60.0f;     // km/h on straights in a race
    static constexpr float kCrawlSpeed = 16.0f;    // km/h, too slow to win and to drift
    static constexpr float kDonutSpeed = 38.0f;    // km/h held while drifting round
    static constexpr int kDriftPointsPerCoin = 6;  // what a banked drift pays
    static constexpr int kDriftPointsPerExperience = 16;
    static constexpr int kDonutFrames = kFramesPerSecond * 4;  // one burst of drifting
    static constexpr int kBankFrames = kFramesPerSecond * 2;   // standing until the burst is banked
    static constexpr float kNitroFrom = 195.0f;                // km/h where the engine alone gains little more
    static constexpr float kLongestStraight = 1100.0f;         // m looked ahead for a top-speed run
    static constexpr int kDriveChunk = 30;                     // frames driven between two looks at the missions
    static constexpr int kMaxDetours = 3;                      // foreign missions cancelled on one way to a point

    static inline testing::TempFolder* folder_ = nullptr;
    static inline testing::GameHarness* game_ = nullptr;
    static inline GameControl* control_ = nullptr;
};

// Cars the player might pick for each kind of mission; the special-car modes put their own car in.
constexpr int kFullTuning = 4;  // the top level the garage sells in each part
constexpr int kRacer = 17, kDrifter = 16, kTopSpeedCar = 45, kEveryday = 3;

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

TEST_F(MissionPlay, EveryModeIsWonThroughTheButtonsInASuitableCarLong) {
    for (const MissionCase& mission : kCases) {
        SCOPED_TRACE(mission.id);
        const Result result = TakeAndPlay(mission.id, mission.car, mission.win, mission.levels);
        ExpectWon(mission.id, result);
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

// A first race is started and found by eye: no rival waits behind the car on the grid, the chase camera
// looks over the car at the road ahead, the arrow over the car points at the next gate, the route line
// runs there, and the minimap flags that gate and dots the way to it; the flag moves on with each gate,
// and all of it goes with the race.
TEST_F(MissionPlay, AStreetRaceStartsClearOfRivalsAndShowsItsWayOverTheCarAndOnTheMinimap) {
    constexpr int kFirstCar = 0;           // the first car that the introduction offers
    constexpr float kRoadAhead = 15.0f;    // m ahead of the car that the chase camera must see
    constexpr float kRefresh = 0.6f;       // s: longer than one refresh of the route
    constexpr std::size_t kLeastDots = 5;  // the next gate lies a good way off
    constexpr float kNearCar = 4.0f;       // m: the car's front, or a gate's point on the street
    constexpr float kLaneHalf = 2.0f;      // m either side of the car's centre line
    RacePoint* point = Point(1001);
    NavigationDebugger* route = GetEngine().FindObjectOfType<NavigationDebugger>(true);
    ASSERT_TRUE(point != nullptr && route != nullptr);
    ASSERT_GT(route->MiniMapRouteMarks.size(), kLeastDots);
    ChooseOwnCar(kFirstCar);
    ASSERT_TRUE(TakePoint(*point));
    {
        // On the grid, no rival stands behind the player in his lane: a player who starts a moment
        // after the lights would be rammed.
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
    ASSERT_TRUE(TapWhenShown(HudButtons::kReady));
    ASSERT_TRUE(game_->RunUntil([&] { return point->CountDown <= -0.5f; }, kFramesPerSecond * 5));
    game_->RunSeconds(kRefresh);

    VehicleController* car = Assistant()->VehicleControl.Get();
    const ChaseCamera* camera = GetEngine().FindObjectOfType<ChaseCamera>(true);
    ASSERT_TRUE(car != nullptr && camera != nullptr);
    const Object& body = car->GameObject();
    const Vector3 forward = glm::normalize(Vector3(body.Forward().x, 0.0f, body.Forward().z));
    const Vector3 road = Vector3(body.Position().x, 0.0f, body.Position().z) + forward * kRoadAhead;
    const Vector3 eye = camera->GameObject().Position();
    for (const RaycastHit& hit : GetEngine().System<PhysicsWorld>()->RaycastAll(eye, road - eye, Distance(eye, road)))
        EXPECT_NE(hit.rigidbody, car->Body()) << "the car hides the road " << kRoadAhead << " m ahead of it";

    auto expectWayTo = [&](const char* stage) {
        SCOPED_TRACE(stage);
        const Object* gate = point->CheckPoints[static_cast<std::size_t>(point->CurrentCheckPoint)].Get();
        ASSERT_NE(gate, nullptr);
        const Object* arrow = control_->ArrowNavigator.Get();
        ASSERT_TRUE(arrow != nullptr && arrow->ActiveInHierarchy());
        const Vector3 toGate = gate->Position() - arrow->Position();
        EXPECT_GT(glm::dot(glm::normalize(Vector2(arrow->Forward().x, arrow->Forward().z)),
                           glm::normalize(Vector2(toGate.x, toGate.z))),
                  0.99f);
        // The line runs on the street from the car to the gate.
        ASSERT_TRUE(route->LineMesh && route->LineMesh->Enabled());
        const std::vector<Vector3>& line = route->LineMesh->Positions();
        ASSERT_GE(line.size(), 2u);
        const Vector2 car(body.Position().x, body.Position().z), at(gate->Position().x, gate->Position().z);
        EXPECT_LT(glm::length(Vector2(line.front().x, line.front().z) - car), kNearCar);
        float closest = 1e9f;
        for (const Vector3& p : line) closest = std::min(closest, glm::length(Vector2(p.x, p.z) - at));
        EXPECT_LT(closest, kNearCar) << "the line does not reach the gate";
        for (const Vector3& p : line) EXPECT_LT(std::fabs(p.y - body.Position().y), kNearCar) << "off the street";
        const RectTransform& flag = *route->MiniMapRouteMarks.front();
        EXPECT_TRUE(flag.GameObject().ActiveInHierarchy());
        EXPECT_NEAR(flag.AnchoredPosition().x, gate->Position().x, 0.01f);
        EXPECT_NEAR(flag.AnchoredPosition().y, gate->Position().z, 0.01f);
        std::vector<Vector2> dots;
        for (std::size_t i = 1; i < route->MiniMapRouteMarks.size(); ++i) {
            const RectTransform& dot = *route->MiniMapRouteMarks[i];
            if (dot.GameObject().ActiveSelf()) dots.push_back(dot.AnchoredPosition());
        }
        EXPECT_GE(dots.size(), kLeastDots);
        if (!dots.empty()) {
            EXPECT_LT(glm::length(dots.front() - car), NavigationDebugger::kMiniMapMarkSpacing + kNearCar);
        }
        for (std::size_t i = 1; i < dots.size(); ++i)
            EXPECT_LE(glm::length(dots[i] - dots[i - 1]), NavigationDebugger::kMiniMapMarkSpacing + 0.01f) << i;
    };
    expectWayTo("at the start");

    const int first = point->CurrentCheckPoint;
    testing::Autopilot pilot(*game_);
    pilot.SetCruiseSpeed(kRaceSpeed);
    int gate = -1;
    for (int frame = 0; point->CurrentCheckPoint == first && frame < kFramesPerSecond * 40; ++frame)
        ASSERT_TRUE(PlayFrame(*point, Play::Gates, pilot, gate, frame));
    ASSERT_GT(point->CurrentCheckPoint, first);
    game_->RunSeconds(kRefresh);
    expectWayTo("past a gate");

    ASSERT_TRUE(TapWhenShown(HudButtons::kCancelMission));
    game_->RunFrames(2);
    EXPECT_FALSE(control_->ArrowNavigator->ActiveInHierarchy());
    for (const Ref<RectTransform>& mark : route->MiniMapRouteMarks) EXPECT_FALSE(mark->GameObject().ActiveSelf());
    game_->RunSeconds(1.0f);
    control_->LastPoliceTimer = 0.0f;
    EXPECT_TRUE(TapWhenShown(HudButtons::kContinue));
}

// Left out of the runs for now: after a few dozen races the rivals roaming near the start can keep the
// autopilot from standing in the point again, which a player simply drives around.
TEST_F(MissionPlay, DISABLED_AStreetRaceIsWonFortyTimesRunningFromTheSameStartLong) { StreetRaceRuns(40); }

}  // namespace
}  // namespace skarveld
