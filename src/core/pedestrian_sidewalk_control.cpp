#include "core/pedestrian_sidewalk_control.h"

#include "core/pedestrian_control.h"

namespace skarveld {

void PedestrianSidewalkControl::OnAwake() {
    if (ActiveSidewalk) SidewalkSet(*ActiveSidewalk);
}

void PedestrianSidewalkControl::SidewalkSet(Object& NewSidewalk) {
    ActiveSidewalk = &NewSidewalk;
    const int points = NewSidewalk.ChildCount();
    for (std::size_t i = 0; i < Pedestrians.size(); ++i) {
        Object* pedestrian = Pedestrians[i].Get();
        if (pedestrian == nullptr) continue;
        pedestrian->SetLocalScale(Vector3(1.0f));
        // A short sidewalk takes the first of the pool; the others wait on its last point.
        if (points == 0) continue;
        Object& point = *NewSidewalk.Child(std::min(static_cast<int>(i), points - 1));
        if (auto* walker = pedestrian->GetComponent<PedestrianControl>()) walker->PedestrianTarget = &point;
        pedestrian->SetPosition(point.Position());
    }
}

}  // namespace skarveld
