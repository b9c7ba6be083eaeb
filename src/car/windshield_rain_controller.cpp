/*
 * Turns the car's speed into a wind share and writes it to the windshield material as blend,
 * distortion and rain time. The start step looks up the material and the body; without either one
 * the update does nothing.
 */
#include "car/windshield_rain_controller.h"

#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {
namespace {

constexpr float kKmhPerMetreSecond = 3.6f;

}  // namespace

void WindshieldRainController::OnStart() {
    if (windshieldRenderer != nullptr && !windshieldRenderer->materials.empty())
        windshieldMaterial = &windshieldRenderer->OwnMaterial();
    if (carRigidbody == nullptr) carRigidbody = GetComponent<Rigidbody>();
}

float WindshieldRainController::WindAt(float speedKmh) const {
    // Equal speeds would divide by zero, so they mean no wind.
    if (speedForMaxWind == speedForWindStart) return 0.0f;
    // With the defaults, 75 km/h gives (75 - 30) / 90 = 0.5.
    return Mathf::Clamp01((speedKmh - speedForWindStart) / (speedForMaxWind - speedForWindStart));
}

void WindshieldRainController::Advance(float speedKmh, float dt) {
    if (windshieldMaterial == nullptr) return;
    const float t = WindAt(speedKmh);
    windshieldMaterial->SetFloat("_RadialBlend", t);
    windshieldMaterial->SetFloat("_Distortion", startPowerValue + t * (endPowerSpeed - startPowerValue));
    // The clock is summed frame by frame, so a change of speed alters its pace from now on and
    // doesn't make the drops jump.
    accumulatedRainTime += dt * (idleRainSpeed + t * (maxWindRainSpeed - idleRainSpeed));
    windshieldMaterial->SetFloat("_RainTime", accumulatedRainTime);
}

void WindshieldRainController::OnUpdate() {
    if (carRigidbody == nullptr || windshieldMaterial == nullptr) return;
    Advance(glm::length(carRigidbody->Velocity()) * kKmhPerMetreSecond, Time().deltaTime);
}

}  // namespace skarveld
