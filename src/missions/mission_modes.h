#pragma once

#include <string>

namespace skarveld {

class RacePoint;

/// The three HUD lines and the result panel's score line of a running mission.
struct MissionLines {
    std::string top, mid, bottom, score;
    bool keepScore = false;  ///< the score line stays as it was
};

/// One row of the mode table: the mode's words, what the checkpoint rules and the watchdog do for it,
/// and its steps at preparation, at the start, in each frame of the run and on the HUD. Every mode's
/// behaviour is found in its row.
struct MissionModeRules {
    const char* nameWord = nullptr;  ///< none for the modes without rules
    const char* descriptionWord = nullptr;
    bool watchdog = true;                          ///< a car that stops reaching checkpoints is put back on the route
    bool seaRespawnOnRoute = true;                 ///< falling into the sea puts the car back on its checkpoint
    bool routeGuidance = true;                     ///< the route line leads through the next checkpoints
    bool hasRules = true;                          ///< the run rewrites the HUD lines
    int missionCar = -1;                           ///< the car code driven in the mission, -1 the player's own
    void (*setUp)(RacePoint& point) = nullptr;     ///< at the end of the preparation
    void (*runStart)(RacePoint& point) = nullptr;  ///< when the ready button starts the countdown
    void (*frame)(RacePoint& point, float dt) = nullptr;
    void (*lines)(const RacePoint& point, MissionLines& out) = nullptr;
    void (*finishCleanUp)(RacePoint& point) = nullptr;
    void (*backToTheCity)(RacePoint& point) = nullptr;  ///< at the continue, in place of the player's own car
};

/// The row of a mode (by its number); modes outside the table get the empty row of the modes without rules.
const MissionModeRules& RulesOf(int mode);

}  // namespace skarveld
