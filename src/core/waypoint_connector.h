#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class Object;

/// A junction of the road graph: the end waypoints of every road that meets here.
class WaypointConnector final : public Component {
public:
    std::vector<Ref<Object>> ConnectPoint;  ///< At least two different road ends.
};

}  // namespace skarveld
