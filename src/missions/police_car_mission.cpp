// A mission's preparation ends any police chase, without reward.

#include "missions/police_car_control.h"
#include "missions/race_point.h"

namespace skarveld {

void RacePoint::EndPoliceChase() {
    if (PoliceCarControl* police = policeCarControl.Get(); police != nullptr && police->GameObject().ActiveSelf())
        police->PoliceActivating(false);
}

}  // namespace skarveld
