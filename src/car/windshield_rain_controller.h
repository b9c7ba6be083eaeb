#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class Material;
class MeshRenderer;
class Rigidbody;

/// Drives the windshield rain from the car's speed: standing still the drops run down slowly; the
/// faster the car, the more the wind sweeps them outward and the quicker they run.
class WindshieldRainController final : public Component {
public:
    MeshRenderer* windshieldRenderer = nullptr;
    Material* windshieldMaterial = nullptr;  ///< The renderer's own copy, taken in the start step.
    Rigidbody* carRigidbody = nullptr;       ///< This object's when unset.
    float speedForWindStart = 30.0f;         ///< km/h from which the wind moves the drops
    float speedForMaxWind = 120.0f;          ///< km/h of the strongest wind
    float idleRainSpeed = 0.5f;              ///< rain clock rate standing still
    float maxWindRainSpeed = 2.5f;           ///< rain clock rate in the strongest wind
    float startPowerValue = 0.2f;            ///< distortion without wind
    float endPowerSpeed = 0.1f;              ///< distortion in the strongest wind
    float accumulatedRainTime = 0.0f;

    /// The wind share 0..1 at a speed in km/h.
    float WindAt(float speedKmh) const;
    /// Writes one frame of the rain at a speed in km/h.
    void Advance(float speedKmh, float dt);

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skarveld
