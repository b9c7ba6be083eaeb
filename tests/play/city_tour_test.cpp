// The autopilot tours the city through the player's keys alone: once round the ring road and
// across every district, and the car must neither stick, tip nor fall through the ground.

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/city/city_model.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/scene/engine.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/autopilot.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr float kRingLegLength = 240.0f;         // m between the ring road's way points
constexpr float kRingSpeed = 80.0f;              // km/h held on the ring road
constexpr float kStreetSpeed = 50.0f;            // km/h held in the districts
constexpr float kFramesPerMetre = 60.0f / 5.0f;  // frames allowed per metre: an average above 18 km/h
constexpr float kLowestGround = -2.0f;           // m; the car never sinks below this
constexpr float kSnap = 10.0f;                   // m from a road's centre line to the road mesh
constexpr float kRunUp = 130.0f;                 // m of open ground before the ramp
constexpr float kDistrictMargin = 40.0f;         // m outside a district where its bordering roads run

class CityTour : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = new testing::GameHarness();
        ASSERT_TRUE(game->BootIntoGame());
        // The tours judge the player's own driving on the streets, so the traffic is switched off.
        if (auto* traffic = game->GetEngine().FindObjectOfType<TrafficControl>(true)) traffic->TrafficSettingApply(1);
        control = game->GetEngine().FindObjectOfType<GameControl>(true);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(game->RunUntilCarSpawned(300));
        plan = &game->GetEngine().Assets().Load<CityModel>("City/Model")->Plan();
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }

    /// Puts the car on the road mesh at `at`, facing `toward`, and lets it settle on its wheels.
    static void StartAt(const Vector3& at, const Vector3& toward) {
        Object& spot = game->GetEngine().Scenes().ActiveScene()->CreateObject("TourStart");
        spot.SetPosition(at + Vector3(0.0f, 0.5f, 0.0f));
        spot.SetRotation(LookRotation(Vector3(toward.x - at.x, 0.0f, toward.z - at.z)));
        control->SpawnPlayer(spot);
        game->RunSeconds(1.5f);
        spot.Destroy();
    }

    static Vector3 OnRoad(const Vector2& point) {
        NavMeshHit hit;
        const NavMeshSystem* navigation = game->GetEngine().System<NavMeshSystem>();
        if (navigation == nullptr || !navigation->SamplePosition({point.x, 0.0f, point.y}, hit, kSnap)) {
            ADD_FAILURE() << "no road near (" << point.x << ", " << point.y << ")";
            return {point.x, 0.0f, point.y};
        }
        return hit.position;
    }

    /// The point of a road's centre line, in the district or just outside it, nearest to `target`.
    static Vector2 RoadNear(const RoadPlan::District& district, const Vector2& target) {
        const Vector2 margin{kDistrictMargin, kDistrictMargin};
        return testing::NearestRoadPoint(*plan, target, district.min - margin, district.max + margin);
    }

    /// Drives through the points in order; the description names the leg that failed.
    static void DriveThrough(testing::Autopilot& pilot, const std::vector<Vector3>& points, const std::string& what) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            ASSERT_TRUE(pilot.PlanTo(points[i])) << what << ": no route to leg " << i;
            const int frames = static_cast<int>(pilot.RouteLength() * kFramesPerMetre) + 600;
            const bool arrived = pilot.Drive(frames, 10.0f);
            const Vector3 at = pilot.CarPosition();
            ASSERT_TRUE(arrived) << what << ": stuck on leg " << i << " at (" << at.x << ", " << at.z << ")";
        }
    }

    static testing::GameHarness* game;
    static GameControl* control;
    static const RoadPlan* plan;
};

testing::GameHarness* CityTour::game = nullptr;
GameControl* CityTour::control = nullptr;
const RoadPlan* CityTour::plan = nullptr;

TEST_F(CityTour, LapsTheRingRoadOverTheBridgeWithoutStickingTippingOrFalling) {
    std::vector<Vector2> ring;
    for (std::size_t r = 0; r < plan->roads.size(); ++r) {
        if (plan->roads[r].kind != "ring") continue;
        std::vector<Vector2> line = plan->CentreLine(static_cast<int>(r));
        ring.insert(ring.end(), line.begin(), line.end());
    }
    ASSERT_GT(ring.size(), 10u);
    std::vector<Vector3> points{OnRoad(ring.front())};
    float along = 0.0f;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        along += glm::length(ring[i] - ring[i - 1]);
        if (along >= kRingLegLength) {
            points.push_back(OnRoad(ring[i]));
            along = 0.0f;
        }
    }
    points.push_back(points.front());  // round to where it began
    StartAt(points[0], points[1]);
    testing::Autopilot pilot(*game);
    pilot.SetCruiseSpeed(kRingSpeed);
    DriveThrough(pilot, points, "ring road");
    EXPECT_FALSE(pilot.EverTipped());
    EXPECT_GT(pilot.LowestHeight(), kLowestGround);
    EXPECT_LE(pilot.BackOuts(), 0) << "the car stood against something";
}

TEST_F(CityTour, CrossesEachDistrictCornerToCornerWithoutStickingTippingOrFalling) {
    for (const RoadPlan::District& district : plan->districts) {
        SCOPED_TRACE(district.name);
        // From the road nearest its south-west corner to the one nearest its north-east corner, by
        // the road nearest its middle.
        const std::vector<Vector3> points{OnRoad(RoadNear(district, district.min)),
                                          OnRoad(RoadNear(district, (district.min + district.max) * 0.5f)),
                                          OnRoad(RoadNear(district, district.max))};
        StartAt(points[0], points[1]);
        testing::Autopilot pilot(*game);
        pilot.SetCruiseSpeed(kStreetSpeed);
        DriveThrough(pilot, points, district.name);
        EXPECT_FALSE(pilot.EverTipped());
        EXPECT_GT(pilot.LowestHeight(), kLowestGround);
        EXPECT_LE(pilot.BackOuts(), 1) << "the car stood against something more than once";
    }
}

TEST_F(CityTour, AJumpOffTheDriftYardRampSetsARecordOnceTheCarLands) {
    ASSERT_FALSE(plan->ramps.empty());
    // The tallest ramp, which has the open yard behind it for a run-up.
    const RoadPlan::Ramp& ramp = *std::max_element(plan->ramps.begin(), plan->ramps.end(),
                                                   [](const auto& a, const auto& b) { return a.height < b.height; });
    const float yaw = glm::radians(ramp.place.yaw);
    const Vector3 heading{std::sin(yaw), 0.0f, std::cos(yaw)};
    const Vector3 foot{ramp.place.position.x, 0.0f, ramp.place.position.y};
    // A straight run-up at the ramp on full gas and nitro.
    StartAt(foot - heading * (ramp.length * 0.5f + kRunUp), foot);
    GameUiController* ui = game->GetEngine().FindObjectOfType<GameUiController>(true);
    ASSERT_NE(ui, nullptr);
    const float before = SaveManager::GetFloat(SaveKeys::kFlyDistance, 0.0f);
    game->HoldKey(SDL_SCANCODE_UP, true);
    game->HoldKey(SDL_SCANCODE_LSHIFT, true);
    bool flew = false;
    for (int frame = 0; frame < 60 * 12 && !(flew && !ui->FlyPanel->ActiveSelf()); ++frame) {
        game->RunFrames(1);
        flew = flew || ui->FlyPanel->ActiveSelf();
    }
    game->HoldKey(SDL_SCANCODE_UP, false);
    game->HoldKey(SDL_SCANCODE_LSHIFT, false);
    game->RunFrames(1);
    EXPECT_TRUE(flew) << "the jump distance never showed";
    const float record = SaveManager::GetFloat(SaveKeys::kFlyDistance, 0.0f);
    EXPECT_GT(record, before);
    EXPECT_TRUE(ui->FlyRecordPanel->ActiveSelf()) << "a new record is announced";
    EXPECT_NE(ui->FlyRecordText->GetText().find(std::to_string(static_cast<int>(record))), std::string::npos);
}

}  // namespace
}  // namespace skarveld
