#include "platform/vehicle/ground_friction_table.h"

namespace skarveld {

GroundFrictionTable::GroundFrictionTable() {
    // The road first: the drift switch writes its sideways stiffness. Grass and sand hold worse and
    // drag; the sideways road stiffness of 1.52 is what the car is tuned on outside drift mode. Along
    // the tyre the road holds as well, so that the drive at speed stays within grip and the top speed
    // is set by the engine and the air, not by wheelspin.
    entries_ = {
        {"Untagged", 1.5f, 1.52f, 0.25f, 0.0f},
        {"Grass", 0.7f, 0.8f, 0.35f, 0.3f},
        {"Sand", 0.55f, 0.65f, 0.35f, 0.6f},
    };
}

const GroundFriction* GroundFrictionTable::Find(std::string_view surface) const {
    if (entries_.empty()) return nullptr;
    for (const GroundFriction& entry : entries_) {
        if (entry.surface == surface) return &entry;
    }
    return &entries_.front();
}

}  // namespace skarveld
