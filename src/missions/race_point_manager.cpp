#include "missions/race_point_manager.h"

#include "missions/race_point.h"

namespace skarveld {

void RacePointManager::OnStart() { StartTask(AllOpenRacePointsStepbyStepAsync()); }

Task RacePointManager::AllOpenRacePointsStepbyStepAsync() {
    // The count is read anew at every step: points may join the list while it runs.
    for (std::size_t i = 0; i < points.size(); ++i) {
        co_await Delay(kStepDelay);
        points[i]->GameObject().SetActive(true);
    }
    co_await NextFrame();
}

}  // namespace skarveld
