#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace skarveld {

/// How a district is built up.
enum class DistrictStyle { Towers, Midrise, OldTown, Harbour, Drift, Park, Rail, Suburb };

/// The island's road plan: junctions, roads with their lanes and widths, districts and the marked
/// places of the game, read from one text table so that every part of the city is made from it.
/// Points are (x, z) on the ground.
class RoadPlan {
public:
    struct Node {
        std::string name;
        Vector2 position{};
    };
    struct Road {
        std::string name;
        std::string kind;  ///< avenue, street, lane, ring or highway
        int lanes = 1;     ///< Each way.
        float width = 0;   // m, kerb to kerb
        int from = -1;     ///< Node index, or -1 when the plan names no such junction.
        int to = -1;
        std::string fromName, toName;
        std::vector<Vector2> bends;  ///< Points the centre line passes between its ends.
        bool arc = false;            ///< Runs round `arcCentre`, turning counter-clockwise seen from above.
        Vector2 arcCentre{};
    };
    struct District {
        std::string name;
        DistrictStyle style = DistrictStyle::Suburb;
        Vector2 min{}, max{};
        bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    };
    struct Place {
        Vector2 position{};
        float yaw = 0;  // degrees, 0 faces north (+z), 90 east
    };
    struct Ramp {
        Place place;
        float length = 12;  // m
        float height = 2;   // m
    };
    struct Rail {
        Vector2 from{}, to{};
    };

    /// Reads the table; nullopt with `error` naming the line when a line cannot be read.
    static std::optional<RoadPlan> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<RoadPlan> Load(const std::filesystem::path& file, std::string* error = nullptr);

    /// What keeps the roads from forming one drivable graph: a road end without a junction, a
    /// junction with fewer than two road ends, a road that cannot be reached from the first one,
    /// lanes too narrow or a road too short to hold its waypoints. Empty when the plan is sound.
    std::vector<std::string> Problems() const;

    /// The road's centre line from its first end to its last, with points at most `step` apart.
    std::vector<Vector2> CentreLine(int road, float step = 4.0f) const;
    /// Distance from the junction's centre at which the road's own surface starts.
    float JunctionRadius(int node) const;
    /// How many road ends meet at the junction.
    int EndCount(int node) const;
    /// The district that holds the point, or null.
    const District* DistrictAt(const Vector2& point) const;
    /// Whether the point lies on the island's land (inside the coast).
    bool OnLand(const Vector2& point) const;
    int FindNode(std::string_view name) const;

    std::vector<Vector2> coast;
    std::vector<Node> nodes;
    std::vector<Road> roads;
    std::vector<District> districts;
    std::vector<Place> spawns;
    std::vector<Place> boxes;
    std::vector<Ramp> ramps;
    std::vector<Rail> rails;
    std::optional<Place> garage;
    std::optional<Place> pitch;
};

/// Where a road's waypoints stand: the first at its start, the last at its end, the one before the
/// last within 4 m of the end, and the others 20 to 25 m apart along the centre line.
struct WaypointLayout {
    std::vector<Vector2> positions;
    std::vector<float> yaws;  // degrees, along the road toward its end
};
/// Nullopt when the road's length cannot be divided so.
std::optional<WaypointLayout> LayOutWaypoints(const std::vector<Vector2>& centreLine);

constexpr float kWaypointSpacingMin = 20.0f;  // m
constexpr float kWaypointSpacingMax = 25.0f;  // m
constexpr float kLastWaypointLead = 4.0f;     // m, most the last waypoint but one may stand from the end

/// The yaw in degrees of a ground direction, 0 along +z and 90 along +x.
float YawOf(const Vector2& direction);

}  // namespace skarveld
