#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

/// Keeps the pool of pedestrians on the sidewalk that the player car last entered: each pedestrian
/// goes to the sidewalk's point of its own index.
class PedestrianSidewalkControl final : public Component {
public:
    /// Moves the whole pool onto the sidewalk's points, whatever each pedestrian is doing.
    void SidewalkSet(Object& NewSidewalk);

    Ref<Object> ActiveSidewalk;  ///< where the pool stands; also where the car returns from the sea
    std::vector<Ref<Object>> Pedestrians;

private:
    void OnAwake() override;
};

}  // namespace skarveld
