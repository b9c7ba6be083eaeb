#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class RacePoint;

/// Switches the scene's mission points on one after another, a tenth of a second apart, when the
/// game scene starts, so that their start steps do not all fall into one frame.
class RacePointManager final : public Component {
public:
    static constexpr float kStepDelay = 0.1f;  // s of game time between two points

    std::vector<Ref<RacePoint>> points;  ///< in activation order; their objects start inactive

private:
    void OnStart() override;
    Task AllOpenRacePointsStepbyStepAsync();
};

}  // namespace skarveld
