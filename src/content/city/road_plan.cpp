/*
 * Reads the city's road table from text and answers questions about its geometry. Load passes a
 * file's text to Parse, which reads it line by line through ReadEntry and links roads to junctions
 * by index once all lines are in. CentreLine then turns a road into a polyline, and
 * LayOutWaypoints places evenly spaced waypoints along such a line. Parse rejects only what it
 * cannot read; Problems checks the finished plan for missing junctions, narrow or awkwardly long
 * roads and disconnected parts. A road whose junction was not found keeps the index -1, which code
 * using the indices has to test.
 */
#include "content/city/road_plan.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <queue>
#include <sstream>

#include <fmt/format.h>

namespace skarveld {

namespace {
constexpr float kOneLaneMinWidth = 11.0f;   // m: lane centre 2.6 m out plus a car and a margin
constexpr float kTwoLaneMinWidth = 19.0f;   // m: second lane centre 6.6 m out
constexpr float kMapHalfSize = 1424.0f;     // m, everything stays inside the map picture
constexpr float kJunctionClearance = 2.0f;  // m beyond the widest road's edge before a road surface begins

// An unknown word returns false and leaves the style as it was.
bool ReadStyle(const std::string& word, DistrictStyle& style) {
    static const std::map<std::string, DistrictStyle> kStyles = {
        {"towers", DistrictStyle::Towers},   {"midrise", DistrictStyle::Midrise}, {"oldtown", DistrictStyle::OldTown},
        {"harbour", DistrictStyle::Harbour}, {"drift", DistrictStyle::Drift},     {"park", DistrictStyle::Park},
        {"rail", DistrictStyle::Rail},       {"suburb", DistrictStyle::Suburb}};
    auto found = kStyles.find(word);
    if (found == kStyles.end()) return false;
    style = found->second;
    return true;
}

// Keeps NaN and infinity out of the plan, where they would spoil lengths and comparisons.
bool Finite(const Vector2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

/// Catmull-Rom through the points, sampled at most `step` apart.
std::vector<Vector2> SmoothThrough(const std::vector<Vector2>& points, float step) {
    // Needs at least one point, since front() is taken unchecked.
    std::vector<Vector2> out{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The first and last points stand in for the neighbours they lack, so the curve starts and
        // ends exactly on them.
        const Vector2 &p0 = points[i == 0 ? 0 : i - 1], &p1 = points[i], &p2 = points[i + 1];
        const Vector2& p3 = points[std::min(i + 2, points.size() - 1)];
        // Counted from the straight distance: 12 m at a step of 5 gives 3 samples. Two equal
        // points still give one, which avoids dividing by zero.
        const int samples = std::max(1, static_cast<int>(std::ceil(glm::length(p2 - p1) / step)));
        // Starts at 1 because the point at 0 was already added as the end of the previous span. At
        // t = 1 the formula yields p2, so the curve passes through each bend.
        for (int s = 1; s <= samples; ++s) {
            const float t = static_cast<float>(s) / samples, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    return out;
}

float PolylineLength(const std::vector<Vector2>& line) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += glm::length(line[i] - line[i - 1]);
    return length;
}

/// The point at a distance along the line, and the direction there.
Vector2 PointAlong(const std::vector<Vector2>& line, float distance, Vector2* direction) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float segment = glm::length(line[i] - line[i - 1]);
        // The last segment takes whatever is left, so a distance past the end, or one overshooting
        // by rounding, is clamped to the last point. A negative distance gives the first.
        if (distance <= segment || i + 1 == line.size()) {
            // Repeated points make a segment of no length, which has no direction; +z stands in
            // for it.
            const Vector2 along = segment > 0 ? (line[i] - line[i - 1]) / segment : Vector2{0, 1};
            if (direction) *direction = along;
            return line[i - 1] + along * std::clamp(distance, 0.0f, segment);
        }
        // What remains is measured from the next segment's start: 13 m along two segments of 10 m
        // is 3 m into the second.
        distance -= segment;
    }
    if (direction) *direction = {0, 1};
    return line.empty() ? Vector2{} : line.front();
}
}  // namespace

// Takes x before z, so +z is 0 and +x is 90 degrees. West, (-1, 0), comes out of atan2 as -90 and
// is returned as 270.
float YawOf(const Vector2& direction) {
    float yaw = std::atan2(direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
    return yaw < 0 ? yaw + 360.0f : yaw;
}

namespace {
bool ReadPoint(std::istream& words, Vector2& p) { return static_cast<bool>(words >> p.x >> p.y) && Finite(p); }

bool ReadPlace(std::istream& words, RoadPlan::Place& place) {
    return ReadPoint(words, place.position) && (words >> place.yaw);
}

/// The rest of a road line after its name; why it cannot be read, or nothing.
std::string ReadRoad(std::istream& words, RoadPlan::Road& r) {
    if (!(words >> r.name >> r.kind >> r.lanes >> r.width >> r.fromName) || !std::isfinite(r.width))
        return "a road is: road NAME KIND LANES WIDTH FROM [@ X Z]... TO [arc CX CZ]";
    std::string word;
    while (words >> word) {
        if (word == "@") {
            Vector2 p;
            if (!ReadPoint(words, p)) return "a bend is: @ X Z";
            r.bends.push_back(p);
        } else if (word == "arc") {
            if (!ReadPoint(words, r.arcCentre)) return "an arc is: arc CX CZ";
            r.arc = true;
        } else if (r.toName.empty()) {
            r.toName = word;
        } else {
            return "unexpected '" + word + "' on road " + r.name;
        }
    }
    if (r.toName.empty()) return "road " + r.name + " has only one end";
    return {};
}

/// One entry of the table into the plan; roads wait in `roads`, for they name junctions that may come
/// later. Why the entry cannot be read, or nothing.
std::string ReadEntry(const std::string& key, std::istream& words, RoadPlan& plan, std::vector<RoadPlan::Road>& roads) {
    if (key == "coast") {
        // Points are added to those already read, so the outline can go on over several coast
        // lines, but the first must bring at least three.
        Vector2 p;
        while (ReadPoint(words, p)) plan.coast.push_back(p);
        if (plan.coast.size() < 3) return "a coast needs at least three points";
    } else if (key == "district") {
        RoadPlan::District d;
        std::string style;
        if (!(words >> d.name >> style) || !ReadStyle(style, d.style) || !ReadPoint(words, d.min) ||
            !ReadPoint(words, d.max))
            return "a district is: district NAME STYLE X0 Z0 X1 Z1";
        // The corners may be given in either order; sorting them here keeps min at or below max on
        // both axes.
        if (d.min.x > d.max.x) std::swap(d.min.x, d.max.x);
        if (d.min.y > d.max.y) std::swap(d.min.y, d.max.y);
        plan.districts.push_back(d);
    } else if (key == "node") {
        RoadPlan::Node n;
        if (!(words >> n.name) || !ReadPoint(words, n.position)) return "a node is: node NAME X Z";
        // Names must be unique because FindNode returns the first match, and a second junction of
        // that name could never be reached by a road.
        if (plan.FindNode(n.name) >= 0) return "junction " + n.name + " is named twice";
        plan.nodes.push_back(n);
    } else if (key == "road") {
        RoadPlan::Road r;
        if (std::string why = ReadRoad(words, r); !why.empty()) return why;
        roads.push_back(std::move(r));
    } else if (key == "rail") {
        RoadPlan::Rail rail;
        if (!ReadPoint(words, rail.from) || !ReadPoint(words, rail.to)) return "a rail is: rail X Z X Z";
        plan.rails.push_back(rail);
    } else if (key == "spawn" || key == "garage" || key == "pitch") {
        RoadPlan::Place place;
        if (!ReadPlace(words, place)) return fmt::format("{0} is: {0} X Z YAW", key);
        // Spawn points add up, whereas a later garage or pitch replaces the earlier one.
        if (key == "spawn") plan.spawns.push_back(place);
        if (key == "garage") plan.garage = place;
        if (key == "pitch") plan.pitch = place;
    } else if (key == "box") {
        RoadPlan::Place place;
        if (!ReadPoint(words, place.position)) return "a box is: box X Z";
        plan.boxes.push_back(place);
    } else if (key == "ramp") {
        RoadPlan::Ramp ramp;
        if (!ReadPlace(words, ramp.place) || !(words >> ramp.length >> ramp.height) || ramp.length <= 0 ||
            ramp.height <= 0)
            return "a ramp is: ramp X Z YAW LENGTH HEIGHT";
        plan.ramps.push_back(ramp);
    } else {
        return "unknown entry '" + key + "'";
    }
    return {};
}
}  // namespace

// Stops at the first entry it cannot read and returns nothing, with the line number and reason in
// `error` if the caller passed one. On success `error` is not touched.
std::optional<RoadPlan> RoadPlan::Parse(std::string_view text, std::string* error) {
    RoadPlan plan;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    std::vector<Road> roads;
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so the number in a message matches the text.
        ++number;
        // A hash starts a comment anywhere in a line, so names cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        if (std::string why = ReadEntry(key, words, plan, roads); !why.empty()) {
            if (error) *error = fmt::format("line {}: {}", number, why);
            return std::nullopt;
        }
    }
    // Linking waits until here so that a road may stand above its junctions in the table. An
    // unknown name gives -1 and does not fail the parse; Problems reports it.
    for (Road& road : roads) {
        road.from = plan.FindNode(road.fromName);
        road.to = plan.FindNode(road.toName);
        plan.roads.push_back(std::move(road));
    }
    return plan;
}

std::optional<RoadPlan> RoadPlan::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream all;
    // An empty file puts nothing in the stream and marks it as failed, but str() still returns an
    // empty text, which parses to an empty plan.
    all << in.rdbuf();
    return Parse(all.str(), error);
}

int RoadPlan::FindNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

int RoadPlan::EndCount(int node) const {
    int count = 0;
    // A road that starts and ends at the same junction counts twice.
    for (const Road& r : roads) count += (r.from == node) + (r.to == node);
    return count;
}

float RoadPlan::JunctionRadius(int node) const {
    float widest = 0;
    for (const Road& r : roads)
        if (r.from == node || r.to == node) widest = std::max(widest, r.width);
    // With 12 m and 19 m roads meeting, the radius is 9.5 + 2 = 11.5 m. A junction without roads
    // gets just the clearance.
    return widest * 0.5f + kJunctionClearance;
}

// Where districts overlap, the one listed first wins. The pointer refers into the plan and is
// valid only while its districts stay unchanged; outside them all it is null.
const RoadPlan::District* RoadPlan::DistrictAt(const Vector2& point) const {
    for (const District& d : districts)
        if (d.Contains(point)) return &d;
    return nullptr;
}

// Counts how many coast edges lie on the +x side of the point; an odd count means land. For a
// square from 0 to 10, the point (5, 5) has only the edge at x = 10 on that side. Without a coast
// the loop does not run and the answer is sea.
bool RoadPlan::OnLand(const Vector2& point) const {
    bool inside = false;
    for (std::size_t i = 0, j = coast.size() - 1; i < coast.size(); j = i++) {
        const Vector2 a = coast[i], b = coast[j];
        // Comparing strictly at both ends counts a corner shared by two edges correctly and leaves
        // out level edges, for which the division would be by zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Samples the road from junction centre to junction centre. An index out of range throws, and a
// road with an unlinked end gives an empty line. An arc takes precedence over bends, which are
// then ignored.
std::vector<Vector2> RoadPlan::CentreLine(int index, float step) const {
    const Road& road = roads.at(static_cast<std::size_t>(index));
    if (road.from < 0 || road.to < 0) return {};
    const Vector2 a = nodes[static_cast<std::size_t>(road.from)].position;
    const Vector2 b = nodes[static_cast<std::size_t>(road.to)].position;
    // A zero or negative step would make the sample count meaningless.
    step = std::max(step, 0.5f);
    if (road.arc) {
        const Vector2 c = road.arcCentre;
        const float ra = glm::length(a - c), rb = glm::length(b - c);
        const float start = std::atan2(a.y - c.y, a.x - c.x);
        // An arc turns from +x towards +z, so swapping a road's ends gives the other part of the
        // circle. From 90 to 0 degrees the difference is -90, which becomes a sweep of 270. A road
        // back to its own junction makes a full circle.
        float sweep = std::atan2(b.y - c.y, b.x - c.x) - start;
        while (sweep <= 0) sweep += 2.0f * std::numbers::pi_v<float>;
        const int samples = std::max(1, static_cast<int>(std::ceil(sweep * std::max(ra, rb) / step)));
        std::vector<Vector2> out;
        for (int s = 0; s <= samples; ++s) {
            // The ends need not be equally far from the centre: with radii of 100 and 110 m the
            // road is at 105 m halfway round.
            const float t = static_cast<float>(s) / samples, angle = start + sweep * t, radius = ra + (rb - ra) * t;
            out.push_back(c + radius * Vector2{std::cos(angle), std::sin(angle)});
        }
        // Sine and cosine leave a small rounding error; this puts the end exactly on the junction.
        out.back() = b;
        return out;
    }
    std::vector<Vector2> points{a};
    points.insert(points.end(), road.bends.begin(), road.bends.end());
    points.push_back(b);
    // A straight road is divided evenly. The spline with its doubled end points would bunch the
    // samples near the ends: a quarter of the way in t would be only about a fifth of the
    // distance.
    if (points.size() == 2) {
        const int samples = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / step)));
        std::vector<Vector2> out;
        for (int s = 0; s <= samples; ++s) out.push_back(a + (b - a) * (static_cast<float>(s) / samples));
        return out;
    }
    return SmoothThrough(points, step);
}

// Returns nothing when no number of steps fits. A 102 m line gets four steps of 25 m and a last
// waypoint 2 m further on, six in all. A 35 m line fails: one step leaves too long a lead, and two
// need at least 40 m plus the lead.
std::optional<WaypointLayout> LayOutWaypoints(const std::vector<Vector2>& line) {
    const float length = PolylineLength(line);
    // The span from the first waypoint to the last but one is split into equal steps of 20 to 25 m; the
    // lead to the end is kept between half a metre and 4 m, as near 2 m as the length allows.
    for (int steps = std::max(1, static_cast<int>(std::ceil((length - kLastWaypointLead) / kWaypointSpacingMax)));
         steps * kWaypointSpacingMin <= length - 0.5f; ++steps) {
        // Aims for a lead of 2 m, then keeps the steps within their limits. For a 29 m line the
        // wanted 27 m is cut to one step of 25, leaving a lead of 4.
        const float span = std::clamp(length - 2.0f, steps * kWaypointSpacingMin, steps * kWaypointSpacingMax);
        const float lead = length - span;
        if (lead < 0.5f || lead > kLastWaypointLead) continue;
        WaypointLayout layout;
        // Adds position and yaw together, so both lists keep the same length and order.
        auto add = [&](float distance) {
            Vector2 direction;
            layout.positions.push_back(PointAlong(line, distance, &direction));
            layout.yaws.push_back(YawOf(direction));
        };
        for (int i = 0; i <= steps; ++i) add(span * static_cast<float>(i) / steps);
        add(length);
        return layout;
    }
    return std::nullopt;
}

// Gathers the problems found instead of stopping at the first, so a planner sees them together. An
// empty list means these checks passed. Roads with a missing end are still checked for lanes and
// width, but not for shape.
std::vector<std::string> RoadPlan::Problems() const {
    std::vector<std::string> problems;
    // The roads meeting at each junction, by index. A road that returns to its own junction is
    // entered twice and so satisfies the rule of two ends by itself.
    std::vector<std::vector<int>> roadsAt(nodes.size());
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const Road& r = roads[i];
        if (r.from < 0) problems.push_back(fmt::format("road {}: its start '{}' has no junction", r.name, r.fromName));
        if (r.to < 0) problems.push_back(fmt::format("road {}: its end '{}' has no junction", r.name, r.toName));
        if (r.lanes != 1 && r.lanes != 2) problems.push_back(fmt::format("road {}: {} lanes", r.name, r.lanes));
        // Any lane count other than 2 is measured against the one-lane width.
        const float minWidth = r.lanes == 2 ? kTwoLaneMinWidth : kOneLaneMinWidth;
        if (r.width < minWidth)
            problems.push_back(fmt::format("road {}: {} m is narrower than {} m", r.name, r.width, minWidth));
        if (r.from >= 0) roadsAt[static_cast<std::size_t>(r.from)].push_back(static_cast<int>(i));
        if (r.to >= 0) roadsAt[static_cast<std::size_t>(r.to)].push_back(static_cast<int>(i));
        if (r.from >= 0 && r.to >= 0) {
            const std::vector<Vector2> line = CentreLine(static_cast<int>(i));
            if (!LayOutWaypoints(line))
                problems.push_back(fmt::format("road {}: {:.1f} m cannot hold waypoints 20 to 25 m apart", r.name,
                                               PolylineLength(line)));
            for (const Vector2& p : line)
                if (std::abs(p.x) > kMapHalfSize || std::abs(p.y) > kMapHalfSize) {
                    problems.push_back(fmt::format("road {}: leaves the map", r.name));
                    // One message per road is enough, however many of its points lie outside.
                    break;
                }
        }
    }
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (roadsAt[n].size() < 2)
            problems.push_back(
                fmt::format("junction {}: {} road end(s), a junction needs two", nodes[n].name, roadsAt[n].size()));
    // The search below starts from road 0, which must exist.
    if (roads.empty()) return problems;
    // Every road must be reachable from the first one through the junctions.
    std::vector<bool> reached(roads.size(), false), visited(nodes.size(), false);
    std::queue<int> open;
    reached[0] = true;
    // Both ends are starting points, since roads may be travelled either way here. Marking a
    // junction as visited when it is queued keeps it from being queued twice and ends the search
    // on ring roads.
    for (int end : {roads[0].from, roads[0].to})
        if (end >= 0 && !visited[static_cast<std::size_t>(end)])
            visited[static_cast<std::size_t>(end)] = true, open.push(end);
    while (!open.empty()) {
        const int node = open.front();
        open.pop();
        for (int road : roadsAt[static_cast<std::size_t>(node)]) {
            // A road counts as reached if either of its ends is, so one with a single linked end
            // is not reported again here.
            reached[static_cast<std::size_t>(road)] = true;
            for (int end : {roads[static_cast<std::size_t>(road)].from, roads[static_cast<std::size_t>(road)].to})
                if (end >= 0 && !visited[static_cast<std::size_t>(end)])
                    visited[static_cast<std::size_t>(end)] = true, open.push(end);
        }
    }
    for (std::size_t i = 0; i < roads.size(); ++i)
        if (!reached[i])
            problems.push_back(fmt::format("road {}: cannot be reached from {}", roads[i].name, roads[0].name));
    return problems;
}

}  // namespace skarveld
