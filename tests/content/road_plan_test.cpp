// The road plan: its table reads as written, its check finds every kind of broken graph, waypoints
// fall where traffic needs them, and the island's own plan passes and keeps the city's promises.

#include "content/city/road_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace skarveld::testing {
namespace {

// A square block of four junctions, 200 m a side, joined by two-lane roads.
constexpr const char* kBlock = R"(
node a 0 0
node b 200 0
node c 200 200
node d 0 200
road ab avenue 2 19 a b
road bc avenue 2 19 b c
road cd avenue 2 19 c d
road da avenue 2 19 d a
)";

// A failed parse is reported with the parser's own message but does not stop the test. The caller
// then gets an empty plan instead of dereferencing an empty optional, so it must check sizes
// before it indexes into the plan.
RoadPlan MustParse(const std::string& text) {
    std::string error;
    std::optional<RoadPlan> plan = RoadPlan::Parse(text, &error);
    EXPECT_TRUE(plan) << error;
    return plan ? *plan : RoadPlan{};
}

// Matches on a part of the text, so a case needs to quote only the words that matter to it. Other
// problems in the list do no harm.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(RoadPlanTest, SoundBlockHasNoProblems) {
    const RoadPlan plan = MustParse(kBlock);
    // Must be an ASSERT, because the next check reads roads[2] and a failed parse leaves no roads
    // at all.
    ASSERT_EQ(plan.roads.size(), 4u);
    // Roads keep the order of their lines and store their ends as node indices, so the third line,
    // cd, starts at the index of c.
    EXPECT_EQ(plan.roads[2].from, plan.FindNode("c"));
    EXPECT_TRUE(plan.Problems().empty());
}

TEST(RoadPlanTest, CheckFindsBrokenGraphs) {
    struct Case {
        const char* name;
        std::string extra;
        std::string expected;
    };
    // Each extra is built to break one rule without tripping over another. The pair p and q is
    // joined by two roads, so both junctions have two road ends and only reachability fails. In
    // the last case e has two roads as well, and its 55 m to a is one of the lengths that
    // LayOutWaypoints refuses further down.
    const Case cases[] = {
        {"road end without junction", "road spur street 1 12 b nowhere\n", "'nowhere' has no junction"},
        {"junction with one road end", "node e 400 0\nroad be street 1 12 b e\n", "junction e: 1 road end"},
        {"junction with no road", "node lone 600 600\n", "junction lone: 0 road end"},
        {"road out of reach", "node p 500 500\nnode q 700 500\nroad pq1 street 1 12 p q\nroad pq2 street 1 12 q p\n",
         "road pq1: cannot be reached"},
        {"one-lane road too narrow", "road ac lane 1 9 a c\n", "road ac: 9 m is narrower than 11 m"},
        {"two-lane road too narrow", "road ac2 avenue 2 15 a c\n", "narrower than 19 m"},
        {"three lanes", "road ac3 avenue 3 30 a c\n", "road ac3: 3 lanes"},
        {"too short for its waypoints", "node e 0 -55\nroad ae street 1 12 a e\nroad ea street 1 12 e a\n",
         "cannot hold waypoints"},
    };
    // The extra lines are added to the sound block, so a problem found here comes from them. Only
    // the expected text is looked for, which lets one fault raise further messages.
    for (const Case& c : cases) {
        const RoadPlan plan = MustParse(std::string(kBlock) + c.extra);
        const std::vector<std::string> problems = plan.Problems();
        EXPECT_TRUE(Mentions(problems, c.expected)) << c.name << ": " << ::testing::PrintToString(problems);
    }
}

TEST(RoadPlanTest, UnreadableLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"node a 0 0\nnode a 1 1\n", "line 2: junction a is named twice"},
        {"node a 0 zero\n", "line 1: a node is"},
        {"\n\nroad r avenue 2 19 a\n", "line 3: road r has only one end"},
        {"district X castles 0 0 1 1\n", "line 1: a district is"},
        {"ramp 0 0 0 -4 2\n", "line 1: a ramp is"},
        {"tower 1 2\n", "line 1: unknown entry 'tower'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(RoadPlan::Parse(text, &error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

// A line is laid out as one or more regular spaces followed by a shorter lead to its end. Only
// some short lengths can be split that way, which is why 22 m and 45 m succeed while 30 m between
// them is refused, and likewise 55 m between 45 m and 62 m.
TEST(RoadPlanTest, WaypointsStandWhereTrafficTurns) {
    for (float length : {22.0f, 45.0f, 62.0f, 80.5f, 96.0f, 170.0f, 1296.4f}) {
        // The middle point lies on the straight, so spacing has to carry on across a point of the
        // line instead of starting again there.
        const std::vector<Vector2> line{{0, 0}, {length * 0.5f, 0}, {length, 0}};
        std::optional<WaypointLayout> layout = LayOutWaypoints(line);
        ASSERT_TRUE(layout) << length;
        const auto& p = layout->positions;
        // Three points are the least that make a regular space and a lead, and p[p.size() - 2]
        // below relies on them.
        ASSERT_GE(p.size(), 3u);
        EXPECT_FLOAT_EQ(p.front().x, 0.0f);
        EXPECT_FLOAT_EQ(p.back().x, length);
        const float lead = p.back().x - p[p.size() - 2].x;
        EXPECT_GE(lead, 0.5f) << length;
        EXPECT_LE(lead, kLastWaypointLead) << length;
        // Stops before the last point, because the final gap is the lead, which has its own limits
        // above.
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            EXPECT_GE(p[i].x - p[i - 1].x, kWaypointSpacingMin - 1e-3f) << length;
            EXPECT_LE(p[i].x - p[i - 1].x, kWaypointSpacingMax + 1e-3f) << length;
        }
        for (float yaw : layout->yaws) EXPECT_NEAR(yaw, 90.0f, 1e-3f);  // east, along the line
    }
    for (float length : {10.0f, 30.0f, 55.0f}) EXPECT_FALSE(LayOutWaypoints({{0, 0}, {0, length}})) << length;
}

TEST(RoadPlanTest, ArcRunsRoundItsCentre) {
    const RoadPlan plan =
        MustParse("node e 100 0\nnode n 0 100\nroad q ring 2 19 e n arc 0 0\nroad back ring 2 19 n e arc 0 0\n");
    // Both arcs run counter-clockwise about the origin. From e at 0° to n at 90° is a quarter turn
    // with its middle near (71, 71). From n back to e is 270° with its middle near (-71, -71), so
    // the sign of x tells the two apart.
    const std::vector<Vector2> quarter = plan.CentreLine(0), rest = plan.CentreLine(1);
    for (const Vector2& p : quarter) EXPECT_NEAR(glm::length(p), 100.0f, 0.01f);
    EXPECT_GT(quarter[quarter.size() / 2].x, 0.0f);  // the short way, counter-clockwise
    EXPECT_LT(rest[rest.size() / 2].x, 0.0f);        // the other three quarters
    EXPECT_TRUE(plan.Problems().empty()) << ::testing::PrintToString(plan.Problems());
}

TEST(RoadPlanTest, IslandPlanIsSoundAndKeepsItsPromises) {
    std::string error;
    std::optional<RoadPlan> plan =
        RoadPlan::Load(std::string(SKARVELD_SOURCE_DIR) + "/assets/city/road_plan.txt", &error);
    ASSERT_TRUE(plan) << error;
    EXPECT_TRUE(plan->Problems().empty()) << ::testing::PrintToString(plan->Problems());
    EXPECT_EQ(plan->spawns.size(), 6u);
    EXPECT_EQ(plan->boxes.size(), 30u);
    ASSERT_TRUE(plan->garage);
    for (const RoadPlan::Place& place : plan->spawns) EXPECT_TRUE(plan->OnLand(place.position));
    // Every style of district is there, the coast stays inside the map and the island is about 2 km across.
    for (DistrictStyle style : {DistrictStyle::Towers, DistrictStyle::OldTown, DistrictStyle::Harbour,
                                DistrictStyle::Drift, DistrictStyle::Park, DistrictStyle::Rail})
        EXPECT_TRUE(std::any_of(plan->districts.begin(), plan->districts.end(),
                                [&](const RoadPlan::District& d) { return d.style == style; }));
    // Starting from far outside the map on the wrong side lets the first coast point replace both
    // limits.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vector2& p : plan->coast) {
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.y)), 1424.0f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    }
    EXPECT_GT(maxX - minX, 1800.0f);
    EXPECT_FALSE(plan->rails.empty());
    EXPECT_FALSE(plan->ramps.empty());
    // A curved ring that leaves the land on a bridge, and a straight of at least 1.2 km.
    bool bridge = false;
    for (std::size_t i = 0; i < plan->roads.size(); ++i)
        if (plan->roads[i].arc)
            for (const Vector2& p : plan->CentreLine(static_cast<int>(i))) bridge |= !plan->OnLand(p);
    EXPECT_TRUE(bridge);
    float longest = 0, run = 0;
    Vector2 heading{0, 0};
    for (std::size_t i = 0; i < plan->roads.size(); ++i) {
        const RoadPlan::Road& r = plan->roads[i];
        // Only straight roads with both junctions count. A negative index marks an end without a
        // junction and would become a huge index in the casts below.
        if (r.arc || !r.bends.empty() || r.from < 0 || r.to < 0) continue;
        const Vector2 a = plan->nodes[static_cast<std::size_t>(r.from)].position;
        const Vector2 b = plan->nodes[static_cast<std::size_t>(r.to)].position;
        const Vector2 dir = glm::normalize(b - a);
        // A road prolongs the run if the road listed just before it ends where this one starts and
        // the headings differ by less than about 0.8°. The order of roads in the plan therefore
        // matters. Heading starts as zero, so its dot product is 0 and the first straight opens a
        // new run.
        const bool continues = i > 0 && plan->roads[i - 1].to == r.from && glm::dot(dir, heading) > 0.9999f;
        // Three aligned roads of 500 m, 400 m and 300 m give runs of 500, 900 and 1200, which just
        // meets the limit below.
        run = (continues ? run : 0.0f) + glm::length(b - a);
        heading = dir;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 1200.0f);
}

}  // namespace
}  // namespace skarveld::testing
