// The real game scene with the player touring the city through the autopilot's keys, while the
// traffic pool drives around it: the cars keep right and in lane, cruise at town speed, turn at
// junctions on the asphalt, and are seldom placed again because they tipped or stuck.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/city/city_model.h"
#include "core/game_control.h"
#include "core/traffic_car_control.h"
#include "core/traffic_control.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "support/autopilot.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

// Measures traffic in the running game instead of checking single rules. Tour boots the game, lets
// the autopilot drive from one NextGoal to the next and calls Sample after every few frames.
// Sample looks at each settled car, asks AsphaltMap about its wheels and AcrossTheRoad about its
// place in the lane, and adds the answers to one TourFigures. The re-route counters are read once
// at the end, and ExpectHealthyTraffic holds the totals against fixed shares, so single bad
// samples are tolerated.
constexpr int kSampleEvery = 15;         // frames: four samples a second
constexpr float kSettleTime = 3.0f;      // s after a placement before a car is judged
constexpr float kJunctionReach = 18.0f;  // m from a road's end within which a car is turning
constexpr float kLaneTolerance = 1.5f;   // m either side of its lane's line that still counts as in lane
constexpr float kAsphaltMargin = 0.25f;  // m of kerb a wheel may graze while still on the road
constexpr float kTourMinLeg = 250.0f;    // m, the player's next goal at least this far
constexpr float kTourMaxLeg = 650.0f;    // m
constexpr int kLegFrames = 60 * 120;     // at most two minutes a leg

/// Which metre cells of the island are asphalt: the roads as wide as they are and the junctions.
class AsphaltMap {
public:
    // Cell(0, kSide) is the index just past the last row, 3000 * 3000, and so the number of cells.
    // Neighbouring capsules share a round end, which leaves no gaps at bends.
    explicit AsphaltMap(const RoadPlan& plan) : cells_(Cell(0, kSide), false) {
        for (std::size_t r = 0; r < plan.roads.size(); ++r) {
            const RoadPlan::Road& road = plan.roads[r];
            const std::vector<Vector2> line = plan.CentreLine(static_cast<int>(r), 2.0f);
            for (std::size_t i = 1; i < line.size(); ++i) Capsule(line[i - 1], line[i], road.width * 0.5f);
        }
        // A capsule whose two ends coincide is a disc, which is how a junction is marked.
        for (std::size_t n = 0; n < plan.nodes.size(); ++n)
            Capsule(plan.nodes[n].position, plan.nodes[n].position, plan.JunctionRadius(static_cast<int>(n)));
    }
    bool OnAsphalt(const Vector3& p) const {
        // Floor rather than a bare cast, which rounds towards zero: x = -0.5 must land in cell
        // 1499, while a cast would put it in 1500 together with x = 0.5.
        const int x = static_cast<int>(std::floor(p.x)) + kHalf, z = static_cast<int>(std::floor(p.z)) + kHalf;
        if (x < 0 || z < 0 || x >= kSide || z >= kSide) return false;
        return cells_[Cell(x, z)];
    }

private:
    static constexpr int kHalf = 1500;
    static constexpr int kSide = kHalf * 2;
    static std::size_t Cell(int x, int z) { return static_cast<std::size_t>(z) * kSide + static_cast<std::size_t>(x); }
    // Marks the cells whose centre lies within radius plus margin of the segment from a to b. The
    // y of these plan points is the world's z. Cells beyond the map are dropped here, and
    // OnAsphalt reports them as not asphalt.
    void Capsule(const Vector2& a, const Vector2& b, float radius) {
        const float reach = radius + kAsphaltMargin;
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - reach)),
                  x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + reach));
        const int z0 = static_cast<int>(std::floor(std::min(a.y, b.y) - reach)),
                  z1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + reach));
        const Vector2 ab = b - a;
        const float length2 = ab.x * ab.x + ab.y * ab.y;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f};
                // The nearest point on the segment as a share of its length, clamped so that the
                // ends are round. Equal ends have length 0 and take t = 0, which avoids dividing
                // by zero.
                const float t =
                    length2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
                const Vector2 d = p - (a + ab * t);
                if (d.x * d.x + d.y * d.y > reach * reach) continue;
                const int cx = x + kHalf, cz = z + kHalf;
                if (cx >= 0 && cz >= 0 && cx < kSide && cz < kSide) cells_[Cell(cx, cz)] = true;
            }
    }
    std::vector<bool> cells_;
};

struct TourFigures {
    int laneSamples = 0, inLane = 0, keptRight = 0;
    std::vector<float> cruiseSpeeds;
    int wheelSamples = 0, wheelsOffAsphalt = 0, turnSamples = 0;
    int reRoutes = 0, tipped = 0, stuck = 0, strayed = 0, deadEnds = 0;
    // Sorts a copy and rounds the position down: with 10 speeds, a share of 0.9 gives 8.1 and so
    // the ninth smallest. share must be between 0 and 1. No speeds give 0, which then fails the
    // lower limit on the median.
    float Percentile(float share) const {
        if (cruiseSpeeds.empty()) return 0.0f;
        std::vector<float> sorted = cruiseSpeeds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<std::size_t>(share * static_cast<float>(sorted.size() - 1))];
    }
};

/// Where the car stands across its road: metres to the right of the waypoint line in its own driving
/// direction, and how far it is from the nearer end of the road.
void AcrossTheRoad(const TrafficCarControl& car, float& lateral, float& fromEnd) {
    const Object& road = *car.Target->Parent();
    const Vector3 at = car.GameObject().Position();
    float best = 1e9f;
    float travelled = 0.0f, total = 0.0f, along = 0.0f;
    for (int i = 1; i < road.ChildCount(); ++i)
        total += Distance(road.Child(i - 1)->Position(), road.Child(i)->Position());
    for (int i = 1; i < road.ChildCount(); ++i) {
        const Object& a = *road.Child(i - 1);
        const Object& b = *road.Child(i);
        Vector3 ab = b.Position() - a.Position();
        ab.y = 0;
        const float length = Magnitude(ab);
        if (length <= 0.0f) continue;
        const Vector3 dir = ab / length;
        Vector3 ap = at - a.Position();
        ap.y = 0;
        const float t = std::clamp(Dot(ap, dir), 0.0f, length);
        const Vector3 closest = a.Position() + dir * t;
        Vector3 off = at - closest;
        off.y = 0;
        const float d = Magnitude(off);
        if (d < best) {
            best = d;
            // The right-hand side in waypoint order: heading north, (0, 0, 1), gives (1, 0, 0). A
            // car driving backward at x = -3.6 on such a road gets -3.6 * -1 = 3.6, so keeping
            // right is positive in both directions.
            const Vector3 right{dir.z, 0.0f, -dir.x};
            lateral = Dot(off, right) * (car.OppositeWay ? -1.0f : 1.0f);
            along = travelled + t;
        }
        travelled += length;
    }
    // On a 100 m road, a car 80 m along is 20 m from the nearer end.
    fromEnd = std::min(along, total - along);
}

void Sample(const TrafficControl& zone, const AsphaltMap& asphalt, TourFigures& figures) {
    for (const Ref<Object>& entry : zone.SpawnedTrafficCars) {
        const TrafficCarControl* car = entry ? entry->GetComponent<TrafficCarControl>() : nullptr;
        // Freshly placed cars are left out until they have had time to land and get going; the
        // target and parent checks are what AcrossTheRoad relies on.
        if (car == nullptr || !car->Target || car->Target->Parent() == nullptr || car->CarLifeTime < kSettleTime)
            continue;
        // Wheels are counted before turning cars are sorted out, so cutting a corner at a junction
        // shows up too.
        for (const Ref<WheelCollider>& wheel : car->Wheels) {
            ++figures.wheelSamples;
            if (wheel && !asphalt.OnAsphalt(wheel->GameObject().Position())) ++figures.wheelsOffAsphalt;
        }
        float lateral = 0.0f, fromEnd = 0.0f;
        AcrossTheRoad(*car, lateral, fromEnd);
        // A car turning between roads has no lane line to be measured against, so it counts as a
        // turning sample and adds nothing to the lane or speed figures.
        if (car->ComeFromConnector || fromEnd < kJunctionReach) {
            ++figures.turnSamples;
            continue;
        }
        ++figures.laneSamples;
        if (lateral > 0.0f) ++figures.keptRight;
        if (std::fabs(lateral - (car->LineOffset + car->MoreDistanceToCenterValue)) < kLaneTolerance) ++figures.inLane;
        // Cars that are braking are skipped, so a queue behind the player does not pull the cruise
        // speed down.
        if (car->GasPressed == 1) figures.cruiseSpeeds.push_back(car->TrafficCarSpeed);
    }
}

/// The player's next goal: a waypoint of the city some hundreds of metres away.
Object* NextGoal(Engine& engine, const Vector3& from) {
    std::vector<Object*> candidates;
    Scene* north = nullptr;
    for (Scene* scene : engine.Scenes().LoadedScenes())
        if (scene->Find("Roads") != nullptr) north = scene;
    if (north == nullptr) return nullptr;
    for (Object* road : north->Find("Roads")->Children())
        for (Object* waypoint : road->Children()) {
            const float d = Distance(waypoint->Position(), from);
            if (d > kTourMinLeg && d < kTourMaxLeg) candidates.push_back(waypoint);
        }
    // The draw below indexes the list directly, so an empty one has to be handled first. Tour
    // answers null by running on and asking again.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(engine.Rand().Range(0, static_cast<int>(candidates.size())))];
}

TourFigures Tour(float seconds) {
    testing::GameHarness game(7);
    TourFigures figures;
    EXPECT_TRUE(game.BootIntoGame());
    Engine& engine = game.GetEngine();
    GameControl* control = engine.FindObjectOfType<GameControl>(true);
    TrafficControl* zone = engine.FindObjectOfType<TrafficControl>(true);
    if (control == nullptr || zone == nullptr) {
        // gtest's ASSERT macros need a void function, so the failure is added by hand. The empty
        // figures returned here also stop ExpectHealthyTraffic at its first check.
        ADD_FAILURE() << "the game scene has no player car or no traffic";
        return figures;
    }
    EXPECT_TRUE(game.RunUntilCarSpawned(600));
    game.CloseIntroductionPhone();
    std::shared_ptr<CityModel> city = engine.Assets().Load<CityModel>("City/Model");
    const AsphaltMap asphalt(city->Plan());

    testing::Autopilot pilot(game);
    const int frames = static_cast<int>(seconds / testing::GameHarness::kFrameTime);
    int frame = 0;
    while (frame < frames) {
        Object* goal = NextGoal(engine, pilot.CarPosition());
        if (goal == nullptr || !pilot.PlanTo(goal->Position())) {
            // Without a goal or a route the game still runs on and the frames count towards the
            // tour, so the loop ends even if planning keeps failing.
            game.RunFrames(kSampleEvery);
            frame += kSampleEvery;
            continue;
        }
        // Two limits apply: leg gives up on a goal after 7200 frames and has a new one chosen from
        // wherever the car is, while frame ends the whole tour. Sampling comes before the arrival
        // check, so the last piece of a leg counts as well.
        for (int leg = 0; leg < kLegFrames && frame < frames; leg += kSampleEvery, frame += kSampleEvery) {
            const bool arrived = pilot.Drive(kSampleEvery);
            Sample(*zone, asphalt, figures);
            if (arrived) break;
        }
    }
    figures.reRoutes = zone->ReRouteCount;
    for (const Ref<Object>& entry : zone->SpawnedTrafficCars) {
        const TrafficCarControl& car = *entry->GetComponent<TrafficCarControl>();
        figures.tipped += car.reRoutes.tipped;
        figures.stuck += car.reRoutes.stuck;
        figures.strayed += car.reRoutes.strayed;
        figures.deadEnds += car.reRoutes.deadEnd;
    }
    std::printf(
        "traffic over %.0f s: %d lane samples, %.1f%% in lane, %.1f%% right of the line; cruise km/h p10 %.1f, "
        "median %.1f, p90 %.1f; %d of %d wheel samples off the asphalt (%d turning samples); %d re-routes: %d "
        "tipped, %d stuck, %d strayed, %d dead ends\n",
        seconds, figures.laneSamples, 100.0f * figures.inLane / std::max(1, figures.laneSamples),
        100.0f * figures.keptRight / std::max(1, figures.laneSamples), figures.Percentile(0.1f),
        figures.Percentile(0.5f), figures.Percentile(0.9f), figures.wheelsOffAsphalt, figures.wheelSamples,
        figures.turnSamples, figures.reRoutes, figures.tipped, figures.stuck, figures.strayed, figures.deadEnds);
    return figures;
}

void ExpectHealthyTraffic(const TourFigures& figures) {
    // Shares of a handful of samples say little, so the remaining checks are skipped unless there
    // are more than 100.
    ASSERT_GT(figures.laneSamples, 100);
    // Multiplied before dividing, to keep the integer arithmetic exact enough: 1000 samples need
    // at least 981 right of the line and, below, 901 in lane.
    EXPECT_GT(figures.keptRight, figures.laneSamples * 98 / 100);
    EXPECT_GT(figures.inLane, figures.laneSamples * 90 / 100);
    EXPECT_GE(figures.Percentile(0.5f), 35.0f);
    EXPECT_LE(figures.Percentile(0.5f), 60.0f);
    EXPECT_LT(figures.wheelsOffAsphalt, figures.wheelSamples / 100);
    ASSERT_GT(figures.reRoutes, 0);
    // Fewer than one re-route in ten may come from tipping or sticking: of 50, four pass (40 < 50)
    // and five do not. With no re-routes at all 0 < 0 would fail, hence the assertion before it.
    EXPECT_LT((figures.tipped + figures.stuck) * 10, figures.reRoutes);
}

TEST(TrafficTour, KeepsItsLanesWhileThePlayerToursForAMinute) { ExpectHealthyTraffic(Tour(60.0f)); }

// The same limits over ten times the time. Its own suite name lets a gtest filter run or skip it
// apart from the one-minute tour.
TEST(TrafficTourLong, KeepsItsLanesWhileThePlayerToursForTenMinutes) { ExpectHealthyTraffic(Tour(600.0f)); }

}  // namespace
}  // namespace skarveld
