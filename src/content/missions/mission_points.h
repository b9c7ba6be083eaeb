#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/race_point.h"
#include "platform/math/math.h"

namespace skarveld {

class GameControl;
class GameUiController;
class RoadPlan;
class Scene;

/// One line of the mission table.
struct MissionRow {
    int id = 0;
    RacePoint::Mode mode = RacePoint::Mode::Sprint;
    int reward = 0;
    float target = 0.0f;
    std::vector<std::string> route;  ///< junction names the gates follow; empty for a point without gates
    Vector2 at{};                    ///< (x, z) of a point without gates
    float yaw = 0.0f;                // degrees, 0 faces north (+z)
};

/// Reads the mission table; nullopt with `error` naming the line when a line cannot be read.
std::optional<std::vector<MissionRow>> ParseMissionTable(std::string_view text, std::string* error = nullptr);

/// Where a mission stands in the city: its point and its gates, each as wide as its road.
struct MissionLayout {
    struct Gate {
        Vector3 position{};
        float yaw = 0.0f;    // degrees, the way through
        float width = 0.0f;  // m
    };
    Vector3 point{};
    float yaw = 0.0f;
    std::vector<Gate> gates;
};
inline constexpr float kMaxGateSpacing = 250.0f;  // m between two gates at most
/// km/h that still reaches every gate in time in a mode with the checkpoint watchdog: a driver who
/// averages less between two gates is put back by the watchdog, on the last leg onto the gate before,
/// again and again.
inline constexpr float kSlowestRacePace = 12.0f;
/// m between two gates at most in a mode with the checkpoint watchdog.
inline constexpr float kMaxWatchedGateSpacing = kSlowestRacePace / 3.6f * RacePoint::kWatchdogLimit;
/// m between two gates at most in a mission of `mode`.
float MaxGateSpacing(RacePoint::Mode mode);
/// Lays out a mission on the roads of the plan; nullopt with `error` when its route cannot be driven.
std::optional<MissionLayout> LayOutMission(const RoadPlan& plan, const MissionRow& row, std::string* error = nullptr);

/// Builds every mission point of the table with its marker, gates and map icon, the route guidance
/// with its line and arrow, and the point manager that switches the points on.
void BuildMissionPoints(Scene& scene, GameUiController& ui, GameControl& control, Object& playerCar);

}  // namespace skarveld
