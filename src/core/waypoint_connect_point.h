#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class WaypointConnector;

/// Marks an end waypoint of a road and names its junction; on a road's first waypoint it also holds
/// the settings of the whole road.
class WaypointConnectPoint final : public Component {
public:
    Ref<WaypointConnector> WaysConnector;  ///< The junction at this end.
    bool FirstWaypoint = false;            ///< This end is the road's first waypoint (child 0).
    bool TwoLineWay = true;                ///< Read on child 0 only: two lanes each way.
    float MoreDistanceToCenter = 0.0f;     // m, read on child 0 only: lanes moved out from the line
};

}  // namespace skarveld
