// Whole-game runs of the pursuits through the player's own inputs: a chase after a mission's result,
// a bust by standing still and an escape by driving away; the rivals of a street race, the cop chase's
// offender, and the helicopter course flown with keys, two fingers and a gamepad.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>

#include "car/car_assistant.h"
#include "content/city/road_plan.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "missions/ai_player_control.h"
#include "missions/ai_racer_control.h"
#include "missions/police_car_control.h"
#include "missions/race_point.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/online/local_game_services.h"
#include "platform/online/online_services.h"
#include "platform/physics/collider.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_system.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/achievement_manager.h"
#include "support/autopilot.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kFramesPerSecond = 60;

class PursuitGame : public ::testing::Test {
protected:
    /// Boots one game for the suite, with the city's traffic as a new player finds it.
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder();
        game_ = new testing::GameHarness(1, folder_->Path());
        ASSERT_TRUE(game_->BootIntoGame());
        control_ = game_->GetEngine().FindObjectOfType<GameControl>(true);
        police_ = game_->GetEngine().FindObjectOfType<PoliceCarControl>(true);
        ui_ = game_->GetEngine().FindObjectOfType<GameUiController>(true);
        ASSERT_TRUE(game_->RunUntil([] { return control_->aaPlayerSpawnPos && !control_->Spawning; }, 600));
        game_->RunSeconds(4.0f);  // every point is on
        game_->CloseIntroductionPhone();
    }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
        delete folder_;
        folder_ = nullptr;
    }

    // Each run starts on the first spawn point, wherever the one before left the car.
    void SetUp() override {
        ASSERT_FALSE(control_->PlayerSpawnPosList.empty());
        control_->SpawnPlayer(*control_->PlayerSpawnPosList.front());
        ASSERT_TRUE(game_->RunUntil([] { return !control_->Spawning; }, kFramesPerSecond * 10));
        game_->RunSeconds(1.0f);
    }

    static CarAssistant* Assistant() { return game_->GetEngine().FindObjectOfType<CarAssistant>(true); }
    static float Flat(const Vector3& v) { return glm::length(Vector2(v.x, v.z)); }
    static Vector3 Car() { return ui_->PlayerCar->Position(); }

    static void BrakeToAStop() {
        game_->HoldKey(SDL_SCANCODE_DOWN, true);
        game_->RunUntil([] { return Assistant()->Speed < 1.0f; }, kFramesPerSecond * 10);
        game_->HoldKey(SDL_SCANCODE_DOWN, false);
        game_->RunFrames(2);
    }

    /// The nearest point of a mode that is on now.
    static RacePoint* Nearest(RacePoint::Mode mode = RacePoint::Mode::Sprint) {
        RacePoint* best = nullptr;
        for (RacePoint* point : game_->GetEngine().FindObjectsOfType<RacePoint>(false)) {
            if (point->RacePointMode != mode) continue;
            if (best == nullptr ||
                Flat(point->GameObject().Position() - Car()) < Flat(best->GameObject().Position() - Car()))
                best = point;
        }
        return best;
    }

    /// Drives to `goal`; a mission point other than `wanted` that takes the car on the way is left
    /// through its own buttons, and the drive goes on from there.
    static bool DriveTo(Vector3 goal, float arrival, int seconds = 240, const RacePoint* wanted = nullptr) {
        const NavMeshSystem* navigation = game_->GetEngine().System<NavMeshSystem>();
        if (NavMeshHit hit; navigation != nullptr && navigation->SamplePosition(goal, hit, 10.0f)) goal = hit.position;
        int frames = kFramesPerSecond * seconds;
        for (int detours = 0; detours <= kMaxDetours; ++detours) {
            testing::Autopilot pilot(*game_);
            if (Flat(pilot.CarPosition() - goal) < arrival) return true;
            // A car pulled over onto the pavement first creeps back toward the road.
            for (int tries = 0; tries < 6 && !pilot.PlanTo(goal); ++tries) CreepToward(goal);
            if (pilot.Route().empty()) {
                ADD_FAILURE() << "no way from " << Car().x << "," << Car().y << "," << Car().z << " to " << goal.x
                              << "," << goal.z;
                return false;
            }
            RacePoint* other = nullptr;
            for (; frames > 0 && other == nullptr; frames -= kDriveChunk) {
                if (pilot.Drive(kDriveChunk, arrival)) return true;
                RacePoint* current = control_->CurrentRacePoint.Get();
                if (current != nullptr && current != wanted && current->RaceAccept && !current->FinishRace)
                    other = current;
            }
            if (other == nullptr || !LeavePoint(*other)) return false;
        }
        ADD_FAILURE() << "mission points kept taking the car on the way to " << goal.x << "," << goal.z;
        return false;
    }

    /// Starts the point that took the car, gives it up and presses continue on its result.
    static bool LeavePoint(RacePoint& point) {
        game_->RunSeconds(0.5f);
        if (!game_->Tap(HudButtons::kReady) ||
            !game_->RunUntil([&] { return point.CountDown <= -0.5f; }, kFramesPerSecond * 5)) {
            ADD_FAILURE() << "the point " << point.RaceId << " that took the car on the way did not start";
            return false;
        }
        game_->RunSeconds(1.0f);
        if (!game_->Tap(HudButtons::kCancelMission) ||
            !game_->RunUntil([&] { return point.FinishRace; }, kFramesPerSecond * 5))
            return false;
        game_->RunSeconds(1.0f);
        control_->LastPoliceTimer = 0.0f;  // no chase for a mission given up on the way
        return game_->Tap(HudButtons::kContinue);
    }
    static constexpr int kDriveChunk = 30;  // frames driven between two looks at the mission points
    static constexpr int kMaxDetours = 3;   // points left on one way

    static void CreepToward(const Vector3& goal) {
        const Object& car = *ui_->PlayerCar;
        const Vector3 to = goal - car.Position();
        const float side = car.Right().x * to.x + car.Right().z * to.z;
        const int steer = side > 0.0f ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT;
        game_->HoldKey(steer, true);
        game_->HoldKey(SDL_SCANCODE_UP, true);
        game_->RunSeconds(0.7f);
        game_->HoldKey(steer, false);
        game_->HoldKey(SDL_SCANCODE_UP, false);
        BrakeToAStop();
    }

    /// Drives into the point, stops and presses ready once its panel shows; true once it runs.
    static bool StartMission(RacePoint& point) {
        // A car shoved out of the point before it is taken (traffic and roaming rivals pass through) drives
        // back in.
        bool taken = false;
        for (int attempt = 0; attempt < 3 && !taken; ++attempt) {
            for (float arrival : {25.0f, 3.0f}) {
                if (!DriveTo(point.GameObject().Position(), arrival, 240, &point)) return false;
                BrakeToAStop();
            }
            // Waiting on the handbrake: a car left in reverse after the brake pedal would creep out of the point.
            game_->HoldKey(SDL_SCANCODE_SPACE, true);
            taken = game_->RunUntil([&] { return point.RaceAccept && !point.FinishRace; }, kFramesPerSecond * 6);
            game_->HoldKey(SDL_SCANCODE_SPACE, false);
        }
        if (!taken) {
            ADD_FAILURE() << "the point " << point.RaceId << " did not take the car, "
                          << Flat(Car() - point.GameObject().Position()) << " m from it";
            return false;
        }
        game_->RunSeconds(0.5f);
        if (!game_->Tap(HudButtons::kReady)) {
            ADD_FAILURE() << "the ready button of " << point.RaceId << " did not take the tap";
            return false;
        }
        return game_->RunUntil([&] { return point.CountDown <= -0.5f; }, kFramesPerSecond * 5);
    }

    /// Takes the nearest race, starts it and gives it up, and presses continue on its result.
    static void LeaveAMission() {
        RacePoint* point = Nearest();
        ASSERT_NE(point, nullptr);
        ASSERT_TRUE(StartMission(*point));
        game_->RunSeconds(1.0f);
        ASSERT_TRUE(game_->Tap(HudButtons::kCancelMission));
        ASSERT_TRUE(game_->RunUntil([&] { return point->FinishRace; }, kFramesPerSecond * 5));
        game_->RunSeconds(1.0f);
        ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
    }

    /// Leaves a mission with the last police event long enough ago, unless a chase already runs.
    static void EnsureChase() {
        if (police_->GameObject().ActiveSelf() && !police_->BustedPlayer) return;
        control_->LastPoliceTimer = 251.0f;
        LeaveAMission();
    }

    static bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

    /// Whether the profile's game services hold the achievement of that name as unlocked.
    static bool Unlocked(std::string_view name) {
        AchievementManager* manager = game_->GetEngine().FindObjectOfType<AchievementManager>(true);
        auto* services = dynamic_cast<LocalGameServices*>(&OnlineServices::Of(game_->GetEngine())->GameServices());
        if (manager == nullptr || services == nullptr) return false;
        const std::string id = manager->GetAchievementID(name);
        for (const LocalGameServices::Achievement& achievement : services->Achievements())
            if (achievement.id == id) return achievement.unlocked;
        return false;
    }

    static inline testing::TempFolder* folder_ = nullptr;
    static inline testing::GameHarness* game_ = nullptr;
    static inline GameControl* control_ = nullptr;
    static inline PoliceCarControl* police_ = nullptr;
    static inline GameUiController* ui_ = nullptr;
};

// The chases are driven through the city's traffic: the bust of a player who stops, and the escape of one
// who keeps going and weaves past the cars in the way.
class PoliceChase : public PursuitGame {
protected:
    /// What an escape leaves: the reward paid once in the escape's frame (coins counted just before it),
    /// the city back, the achievement, and the helicopter flying off.
    static void ExpectTheEscapePaidOnce(int coinsBefore) {
        // Driving pays its own near misses and drifts besides.
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - coinsBefore, PoliceCarControl::kEscapeReward);
        EXPECT_EQ(control_->PopupEarnedCoinCount, PoliceCarControl::kEscapeReward);
        EXPECT_FALSE(control_->OnRace);
        EXPECT_TRUE(Shown(control_->RacePointParent));
        EXPECT_EQ(ui_->PoliceWarningText->GetText(), "ESCAPED");
        EXPECT_TRUE(Unlocked("1 Escape From The Police"));
        // The helicopter flies off and goes.
        game_->RunSeconds(3.5f);
        EXPECT_FALSE(Shown(control_->Helicopter));
        EXPECT_FALSE(police_->GameObject().ActiveSelf());
    }
};

TEST_F(PoliceChase, AChaseComesOnlyAfterAMissionWhenTheLastPoliceEventIsOver250sAgo) {
    ASSERT_NE(police_, nullptr);
    control_->LastPoliceTimer = 100.0f;
    LeaveAMission();
    EXPECT_FALSE(police_->GameObject().ActiveSelf());
    EXPECT_FALSE(control_->OnRace);

    control_->LastPoliceTimer = 251.0f;
    LeaveAMission();
    ASSERT_TRUE(police_->GameObject().ActiveSelf());
    EXPECT_TRUE(control_->OnRace);
    EXPECT_LT(control_->LastPoliceTimer, 1.0f);
    EXPECT_TRUE(Shown(control_->Helicopter));
    EXPECT_TRUE(Shown(ui_->PoliceWarning));
    EXPECT_TRUE(Shown(Ref<Object>(&ui_->PoliceSlider->GameObject())));
    EXPECT_FALSE(Shown(control_->RacePointParent));
    // The warning closes by itself.
    game_->RunSeconds(4.5f);
    EXPECT_FALSE(Shown(ui_->PoliceWarning));
}

TEST_F(PoliceChase, DrivingAwayAlongTheWideRoadsThroughTheTrafficEscapesAndPaysOnce) {
    // A fresh chase, begun as any chase is, by the continue of a mission's result; not one the player has
    // already stood through.
    if (police_->GameObject().ActiveSelf()) {
        police_->PoliceActivating(false);
        control_->RacePointParent->SetActive(true);
    }
    ASSERT_NO_FATAL_FAILURE(EnsureChase());
    ASSERT_TRUE(police_->GameObject().ActiveSelf());
    const TrafficControl* traffic = game_->GetEngine().FindObjectOfType<TrafficControl>(true);
    ASSERT_TRUE(traffic != nullptr && traffic->AllTrafficCarsParent);
    EXPECT_TRUE(traffic->AllTrafficCarsParent->ActiveSelf());
    // Away along the avenues and the ring road, whose long straights and bends keep the car fast, weaving
    // past the cars in the way: a car that slows beside the police is the one that gets caught.
    const std::shared_ptr<RoadPlan> plan = game_->GetEngine().Assets().Load<RoadPlan>("City/Plan");
    ASSERT_NE(plan, nullptr);
    constexpr float kWayOut = 12000.0f;           // m, far more than any escape needs
    constexpr float kRoomBesideTheCentre = 7.5f;  // m: the wide roads are 19 m across, two lanes each way
    std::vector<Vector3> route = testing::WideRoadsAhead(*plan, Car(), ui_->PlayerCar->Forward(), kWayOut);
    ASSERT_GE(route.size(), 2u);
    testing::Autopilot pilot(*game_);
    pilot.SetCruiseSpeed(130.0f);
    pilot.SetCornerSpeed(32.0f);  // never slow enough at a junction for the police to hold the car
    pilot.SetNitro(true);
    pilot.FollowRoute(std::move(route));
    pilot.AvoidTraffic(kRoomBesideTheCentre);
    bool escaped = false;
    int coinsBefore = 0;
    for (int frame = 0; frame < kFramesPerSecond * 300 && !escaped; ++frame) {
        coinsBefore = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        ASSERT_FALSE(pilot.Drive(1, 20.0f)) << "the way ran out";
        ASSERT_FALSE(police_->BustedPlayer)
            << "busted at meter " << police_->TargetHealth << " after " << police_->EscapeTimer << " s at " << Car().x
            << "," << Car().z << " going " << Assistant()->Speed;
        escaped = !police_->GameObject().ActiveSelf();
    }
    ASSERT_TRUE(escaped);
    EXPECT_FALSE(police_->BustedPlayer);
    // The traffic was out, and the car got past it.
    EXPECT_GT(pilot.CarsOvertaken(), 0);
    ExpectTheEscapePaidOnce(coinsBefore);
}

TEST_F(PoliceChase, WithTheTrafficOffDrivingAwayAlongTheRingRoadEscapesAndPaysOnceLong) {
    // A player who chose no traffic in the settings has the streets to himself and the police.
    TrafficControl* zone = game_->GetEngine().FindObjectOfType<TrafficControl>(true);
    ASSERT_NE(zone, nullptr);
    SaveManager::SetInt(SaveKeys::kTraffic, static_cast<int>(SaveKeys::Traffic::Off));
    zone->TrafficSettingApply(static_cast<int>(SaveKeys::Traffic::Off));
    ASSERT_NO_FATAL_FAILURE(EnsureChase());
    ASSERT_TRUE(police_->GameObject().ActiveSelf());
    // Round the island on the ring road, junction after junction from the nearest: its long bends keep
    // the car fast, and a car that slows beside the police is the one that gets caught.
    const std::shared_ptr<RoadPlan> plan = game_->GetEngine().Assets().Load<RoadPlan>("City/Plan");
    ASSERT_NE(plan, nullptr);
    std::vector<Vector3> ring;
    for (const RoadPlan::Node& node : plan->nodes)
        if (node.name.starts_with("ring_")) ring.push_back({node.position.x, 0.0f, node.position.y});
    ASSERT_GE(ring.size(), 4u);
    const TrafficControl* traffic = game_->GetEngine().FindObjectOfType<TrafficControl>(true);
    ASSERT_TRUE(traffic != nullptr && traffic->AllTrafficCarsParent);
    EXPECT_FALSE(traffic->AllTrafficCarsParent->ActiveSelf());
    std::sort(ring.begin(), ring.end(),
              [](const Vector3& a, const Vector3& b) { return std::atan2(a.z, a.x) < std::atan2(b.z, b.x); });
    const auto nearest = std::min_element(
        ring.begin(), ring.end(), [](const Vector3& a, const Vector3& b) { return Flat(a - Car()) < Flat(b - Car()); });
    std::rotate(ring.begin(), nearest, ring.end());

    const NavMeshSystem* navigation = game_->GetEngine().System<NavMeshSystem>();
    ASSERT_NE(navigation, nullptr);
    bool escaped = false;
    int coinsBefore = 0;
    for (std::size_t leg = 0; leg < ring.size() * 2 && !escaped; ++leg) {
        Vector3 stop = ring[leg % ring.size()];
        if (NavMeshHit hit; navigation->SamplePosition(stop, hit, 10.0f)) stop = hit.position;
        testing::Autopilot pilot(*game_);
        pilot.SetCruiseSpeed(130.0f);
        ASSERT_TRUE(pilot.PlanTo(stop)) << "no way to " << stop.x << "," << stop.z;
        for (int frame = 0; frame < kFramesPerSecond * 90; ++frame) {
            coinsBefore = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
            const bool arrived = pilot.Drive(1, 20.0f);
            ASSERT_FALSE(police_->BustedPlayer)
                << "busted at meter " << police_->TargetHealth << " after " << police_->EscapeTimer << " s at "
                << Car().x << "," << Car().z << " going " << Assistant()->Speed;
            escaped = !police_->GameObject().ActiveSelf();
            if (escaped || arrived) break;
        }
    }
    ASSERT_TRUE(escaped);
    EXPECT_FALSE(police_->BustedPlayer);
    ExpectTheEscapePaidOnce(coinsBefore);
    SaveManager::SetInt(SaveKeys::kTraffic, static_cast<int>(SaveKeys::Traffic::Normal));
    zone->TrafficSettingApply(static_cast<int>(SaveKeys::Traffic::Normal));
}

TEST_F(PoliceChase, StandingStillGetsThePlayerBustedAndContinueEndsTheChase) {
    ASSERT_NO_FATAL_FAILURE(EnsureChase());
    ASSERT_TRUE(police_->GameObject().ActiveSelf());
    const int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
    // Held on the handbrake: the brake pedal of a stopped car would reverse it.
    BrakeToAStop();
    game_->HoldKey(SDL_SCANCODE_SPACE, true);
    ASSERT_TRUE(game_->RunUntil([] { return police_->BustedPlayer; }, kFramesPerSecond * 90));
    game_->HoldKey(SDL_SCANCODE_SPACE, false);
    EXPECT_GT(police_->TargetHealth, PoliceCarControl::kBustAt);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coins + PoliceCarControl::kBustReward);
    EXPECT_TRUE(Shown(ui_->FinalPanel));
    EXPECT_EQ(ui_->MissionStatusText->GetText(), "BUSTED");
    EXPECT_FALSE(Shown(control_->Helicopter));
    // The player car is pulled over in a turn and held there.
    game_->RunSeconds(2.0f);
    VehicleController* car = Assistant()->VehicleControl.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->steerInput, 1.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);

    ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
    EXPECT_FALSE(police_->GameObject().ActiveSelf());
    EXPECT_FALSE(police_->BustedPlayer);
    EXPECT_FALSE(ui_->PoliceBusted);
    EXPECT_FALSE(control_->OnRace);
    EXPECT_TRUE(Shown(ui_->GameUiPanel));
    EXPECT_FALSE(Shown(ui_->FinalPanel));
    EXPECT_LT(control_->LastPoliceTimer, 1.0f);
}

}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {

class PursuitPlay : public PursuitGame {
protected:
    // These runs are about the missions' own cars: the last police event is kept recent, so that no
    // continue starts a chase and hides the points.
    void SetUp() override {
        control_->LastPoliceTimer = 0.0f;
        PursuitGame::SetUp();
    }

    /// The two sticks as a pilot holds them: each value -1, 0 or 1.
    struct Sticks {
        int turn = 0, forward = 0, slide = 0, climb = 0;
    };
    enum class Device { Keys, Fingers, Pad };

    /// Holds the sticks through one device, sending only what changed.
    class Hands {
    public:
        explicit Hands(Device device) : device_(device) {}
        ~Hands() {
            Apply({});
            if (device_ == Device::Fingers && down_) Lift();
        }
        void Apply(const Sticks& sticks) {
            switch (device_) {
                case Device::Keys:
                    Pair(held_.turn, sticks.turn, SDL_SCANCODE_A, SDL_SCANCODE_D, false);
                    Pair(held_.forward, sticks.forward, SDL_SCANCODE_S, SDL_SCANCODE_W, false);
                    Pair(held_.slide, sticks.slide, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, false);
                    Pair(held_.climb, sticks.climb, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, false);
                    break;
                case Device::Pad:
                    Pair(held_.turn, sticks.turn, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                         true);
                    Pair(held_.forward, sticks.forward, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP,
                         true);
                    Pair(held_.slide, sticks.slide, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                         SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
                    Pair(held_.climb, sticks.climb, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_Y, true);
                    break;
                case Device::Fingers: Touch(sticks); break;
            }
        }

    private:
        // The sticks' centres in 0..1 of the window (top left 0), as the helicopter's controls place them.
        static constexpr float kCanvasWidth = 1080.0f * 1280.0f / 720.0f;
        static constexpr float kLeftX = 260.0f / kCanvasWidth, kRightX = 1.0f - 260.0f / kCanvasWidth;
        static constexpr float kStickY = 1.0f - 500.0f / 1080.0f;
        static constexpr float kTravelX = 110.0f / kCanvasWidth, kTravelY = 110.0f / 1080.0f;

        void Pair(int& now, int wanted, int negative, int positive, bool pad) {
            if (now == wanted) return;
            auto hold = [&](int code, bool down) {
                if (pad)
                    game_->HoldPadButton(code, down);
                else
                    game_->HoldKey(code, down);
            };
            if (now < 0) hold(negative, false);
            if (now > 0) hold(positive, false);
            if (wanted < 0) hold(negative, true);
            if (wanted > 0) hold(positive, true);
            now = wanted;
        }
        void Touch(const Sticks& sticks) {
            if (!down_) {
                game_->HoldFingerNumber(0, true, kLeftX, kStickY);
                game_->HoldFingerNumber(1, true, kRightX, kStickY);
                down_ = true;
                game_->RunFrames(1);
            }
            game_->MoveFinger(0, kLeftX + sticks.turn * kTravelX, kStickY - sticks.forward * kTravelY);
            game_->MoveFinger(1, kRightX + sticks.slide * kTravelX, kStickY - sticks.climb * kTravelY);
        }
        void Lift() {
            game_->HoldFingerNumber(0, false, kLeftX, kStickY);
            game_->HoldFingerNumber(1, false, kRightX, kStickY);
            game_->RunFrames(1);
        }
        Device device_;
        Sticks held_;
        bool down_ = false;
    };

    /// Flies the course gate by gate until the mission ends, low along the streets as a pilot among the
    /// towers must: toward the next corner of the road to the gate, turning first and flying on once facing it.
    static bool FlyCourse(RacePoint& point, Device device, int seconds) {
        Object& helicopter = *ui_->HelicopterPlayer;
        const NavMeshSystem* navigation = game_->GetEngine().System<NavMeshSystem>();
        Hands hands(device);
        int frame = 0;
        Vector3 waypoint{};
        return game_->RunUntil(
            [&] {
                if (point.FinishRace) return true;
                const auto index = static_cast<std::size_t>(point.CurrentCheckPoint);
                if (index >= point.CheckPoints.size() || !point.CheckPoints[index]) return false;
                const Vector3 gate = point.CheckPoints[index]->Position();
                const Vector3 at = helicopter.Position();
                if (frame++ % kReplanFrames == 0) {
                    waypoint = gate;
                    NavMeshPath path;
                    const Vector3 below{at.x, gate.y, at.z};
                    if (navigation != nullptr && navigation->CalculatePath(below, gate, path) &&
                        path.Corners().size() >= 2) {
                        for (const Vector3& corner : path.Corners()) {
                            waypoint = corner;
                            if (Flat(corner - at) > kCornerReached) break;
                        }
                    }
                }
                const Vector3 ahead = helicopter.Forward();
                const Vector2 to{waypoint.x - at.x, waypoint.z - at.z};
                const float yaw =
                    glm::degrees(std::atan2(ahead.x * to.y - ahead.z * to.x, ahead.x * to.x + ahead.z * to.y));
                Sticks sticks;
                sticks.turn = yaw < -4.0f ? 1 : (yaw > 4.0f ? -1 : 0);
                sticks.forward = std::fabs(yaw) < 20.0f ? 1 : 0;
                const float height = at.y - (gate.y + kFlightHeight);
                sticks.climb = height < -0.4f ? 1 : (height > 0.4f ? -1 : 0);
                hands.Apply(sticks);
                return false;
            },
            kFramesPerSecond * seconds);
    }
    static constexpr float kFlightHeight = 2.6f;   // m over the road: through the gates, under their banners
    static constexpr float kCornerReached = 8.0f;  // m from a corner of the road where the next one is taken
    static constexpr int kReplanFrames = 15;

    /// In the air the HUD shows the sticks, the course and the map, and puts the car's gauges and
    /// camera buttons away; on the ground it is the driving HUD again.
    static void ExpectFlightHud(bool flying) {
        const WidgetSystem& widgets = *game_->GetEngine().System<WidgetSystem>();
        for (const char* name : {"Speedometer", "NosCapacity", HudButtons::kCamera, HudButtons::kDriftMode}) {
            const Object* widget = widgets.FindWidget(name);
            EXPECT_EQ(widget != nullptr && widget->ActiveInHierarchy(), !flying) << name;
        }
        EXPECT_EQ(Shown(ui_->UI_HelicopterController), flying);
        EXPECT_TRUE(ui_->MiniMapRotationObject->GameObject().ActiveInHierarchy());
    }

    static void FlyTheHelicopterCourseWith(Device device) {
        RacePoint* point = Nearest(RacePoint::Mode::Helicopter);
        ASSERT_NE(point, nullptr);
        ASSERT_TRUE(StartMission(*point));
        ASSERT_TRUE(ui_->HelicopterPlayerActive);
        ExpectFlightHud(true);
        const Vector3 start = ui_->HelicopterPlayer->Position();
        ASSERT_TRUE(FlyCourse(*point, device, 150))
            << "reached gate " << point->CurrentCheckPoint << " of " << point->CheckPoints.size();
        EXPECT_GT(Flat(ui_->HelicopterPlayer->Position() - start), 100.0f);
        EXPECT_EQ(point->TotalPassedCheckpoint, static_cast<int>(point->CheckPoints.size()));
        game_->RunSeconds(1.0f);
        ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
        EXPECT_FALSE(ui_->HelicopterPlayerActive);
        EXPECT_FALSE(Shown(ui_->HelicopterPlayer));
        ExpectFlightHud(false);

        // The car is back on its wheels and drives as before.
        game_->RunSeconds(1.5f);
        ASSERT_TRUE(Shown(ui_->PlayerCar));
        const Vector3 parked = Car();
        testing::Autopilot pilot(*game_);
        Vector3 goal{};
        float best = 0.0f;
        for (const Ref<Object>& spawn : control_->PlayerSpawnPosList) {
            const float away = spawn ? Flat(spawn->Position() - parked) : 0.0f;
            if (away > 150.0f && (best == 0.0f || away < best)) {
                best = away;
                goal = spawn->Position();
            }
        }
        ASSERT_GT(best, 0.0f);
        ASSERT_TRUE(DriveTo(goal, 15.0f, 120));
        EXPECT_GT(Flat(Car() - parked), 100.0f);
        EXPECT_FALSE(pilot.EverTipped());
    }
};

TEST_F(PursuitPlay, TheOffenderFleesAndTheCatchGrowsWhileThePlayerKeepsClose) {
    RacePoint* point = Nearest(RacePoint::Mode::CopChase);
    ASSERT_NE(point, nullptr);
    AiPlayerControl* offender = game_->GetEngine().FindObjectOfType<AiPlayerControl>(true);
    ASSERT_NE(offender, nullptr);
    ASSERT_TRUE(StartMission(*point));
    EXPECT_EQ(offender->AiPlayerMode, AiPlayerControl::AiMode::GuiltyEscape);
    const Vector3 start = offender->GameObject().Position();
    // Chase it: the route is planned anew toward where it is now, four times a second.
    float farthest = 0.0f, bestScore = 0.0f;
    bool labelled = false, lockedWhileClose = true;
    // The damage line counts the offender's damage up toward the hundred that ends the chase.
    auto damageShown = [&] {
        const std::string line = ui_->RaceInfoBottom->GetText();
        constexpr std::string_view kWord = "DAMAGE ", kOutOf = "/100";
        if (!line.starts_with(kWord) || !line.ends_with(kOutOf)) return -1.0f;
        return std::stof(line.substr(kWord.size(), line.size() - kWord.size() - kOutOf.size()));
    };
    float damageLineMiss = 0.0f;
    const bool over = game_->RunUntil(
        [&] {
            testing::Autopilot pilot(*game_);
            pilot.SetCruiseSpeed(170.0f);
            if (pilot.PlanTo(offender->GameObject().Position()))
                pilot.Drive(kFramesPerSecond / 4, 0.0f);
            else
                game_->RunFrames(kFramesPerSecond / 4);
            if (point->FinishRace) return true;
            farthest = std::max(farthest, Flat(offender->GameObject().Position() - start));
            bestScore = std::max(bestScore, point->CatchScore);
            // The line is rebuilt only as the whole numbers of the run change, so it may trail the score a little.
            damageLineMiss = std::max(damageLineMiss, std::fabs(damageShown() - point->CatchScore));
            const bool close = offender->DistanceToPlayer < AiPlayerControl::kCatchDistance;
            if (close != offender->TargetLockAi->ActiveSelf()) lockedWhileClose = false;
            if (!close && offender->DistanceText->Text() == AiPlayerControl::EscapeLabel(offender->DistanceToPlayer))
                labelled = true;
            return false;
        },
        kFramesPerSecond * 150);
    ASSERT_TRUE(over);
    EXPECT_GT(farthest, 300.0f);
    EXPECT_GT(bestScore, 0.0f);
    EXPECT_LE(damageLineMiss, 2.0f) << "the line reads " << ui_->RaceInfoBottom->GetText();
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(lockedWhileClose);
    EXPECT_FALSE(offender->GameObject().ActiveSelf());
    game_->RunSeconds(1.0f);
    ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
}

TEST_F(PursuitPlay, TheHelicopterCourseIsFlownWithKeys) { FlyTheHelicopterCourseWith(Device::Keys); }

TEST_F(PursuitPlay, TheHelicopterCourseIsFlownWithTwoFingers) { FlyTheHelicopterCourseWith(Device::Fingers); }

TEST_F(PursuitPlay, TheHelicopterCourseIsFlownWithAGamepad) { FlyTheHelicopterCourseWith(Device::Pad); }

// Last of the suite: the rivals roam about the player for the rest of the game once their race is over.
TEST_F(PursuitPlay, RivalsRaceAlongTheGatesAndRoamTheCityAfterwards) {
    RacePoint* point = Nearest(RacePoint::Mode::Sprint);
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(StartMission(*point));
    std::vector<Vector3> starts;
    for (const Ref<AiRacerControl>& rival : control_->RacerAi) {
        ASSERT_TRUE(rival && rival->GameObject().ActiveSelf());
        EXPECT_TRUE(rival->AiRaceStart);
        starts.push_back(rival->GameObject().Position());
    }
    game_->HoldKey(SDL_SCANCODE_DOWN, true);  // the player waits; the floor of the rubber band still moves them
    game_->RunSeconds(15.0f);
    game_->HoldKey(SDL_SCANCODE_DOWN, false);
    for (std::size_t i = 0; i < control_->RacerAi.size(); ++i) {
        const AiRacerControl& rival = *control_->RacerAi[i];
        EXPECT_GE(rival.AiTotalPassedCheckpoint, 2) << "rival " << i;
        EXPECT_GT(Flat(rival.GameObject().Position() - starts[i]), 100.0f) << "rival " << i;
        // The body rides the agent on the ground.
        const Vector3 body = rival.CarObject->Position(), agent = rival.GameObject().Position();
        EXPECT_LT(Flat(body - agent), 0.5f);
        EXPECT_LT(std::fabs(body.y - agent.y), 1.0f);
    }

    ASSERT_TRUE(game_->Tap(HudButtons::kCancelMission));
    ASSERT_TRUE(game_->RunUntil([&] { return point->FinishRace; }, kFramesPerSecond * 5));
    game_->RunSeconds(1.0f);
    ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
    std::vector<Vector3> after;
    for (const Ref<AiRacerControl>& rival : control_->RacerAi) {
        EXPECT_TRUE(rival->FreeCityDrive);
        after.push_back(rival->GameObject().Position());
    }
    // The way driven, summed each second: a rival roams the waypoints about the player and may well
    // pass where it was before.
    std::vector<float> roamed(after.size(), 0.0f);
    for (int second = 0; second < 15; ++second) {
        game_->RunSeconds(1.0f);
        for (std::size_t i = 0; i < after.size(); ++i) {
            const Vector3 now = control_->RacerAi[i]->GameObject().Position();
            roamed[i] += Flat(now - after[i]);
            after[i] = now;
        }
    }
    for (std::size_t i = 0; i < roamed.size(); ++i) EXPECT_GT(roamed[i], 150.0f) << "rival " << i;
}

}  // namespace
}  // namespace skarveld
