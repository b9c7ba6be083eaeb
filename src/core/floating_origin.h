#pragma once

#include <vector>

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"

namespace skarveld {

/// On the camera: keeps a large world near the coordinate origin, where floats are precise, by
/// moving the whole world back under the camera once it strays too far.
class FloatingOrigin final : public Component {
public:
    float threshold = 100.0f;             ///< m of horizontal distance that triggers a shift
    float physicsThreshold = 1000.0f;     ///< m beyond which rigid bodies never sleep; 0 leaves sleep alone
    float defaultSleepThreshold = 0.14f;  ///< J/kg given to the other rigid bodies

private:
    void OnLateUpdate() override;
    void ShiftRootObjects(const Vector3& shift);
    void ShiftParticles(const Vector3& shift);
    void KeepFarBodiesAwake();

    std::vector<Particle> parts;  ///< reused between shifts, grown on demand
};

}  // namespace skarveld
