/*
 * Moves the world back toward the coordinate origin once this object has strayed too far from it
 * horizontally. The check runs in the late update and does nothing below the threshold. Past it,
 * one shift goes to the active root objects of the loaded scenes, then to world-space particles,
 * whose positions don't follow an object's transform.
 */
#include "core/floating_origin.h"

#include <cmath>
#include <limits>

#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace skarveld {

void FloatingOrigin::OnLateUpdate() {
    Vector3 at = GameObject().Position();
    // Height is left out of both the shift and the distance. At x 90, z 60 the distance is about
    // 108, above the default 100, so the world moves by (-90, 0, -60).
    Vector3 shift{-at.x, 0.0f, -at.z};
    if (std::sqrt(at.x * at.x + at.z * at.z) <= threshold) return;
    ShiftRootObjects(shift);
    ShiftParticles(shift);
    if (physicsThreshold > 0.0f) KeepFarBodiesAwake();
}

void FloatingOrigin::ShiftRootObjects(const Vector3& shift) {
    for (Scene* scene : GetEngine().Scenes().LoadedScenes()) {
        for (Object* root : scene->RootObjects()) {
            if (root->ActiveSelf()) root->SetPosition(root->Position() + shift);
        }
    }
}

void FloatingOrigin::ShiftParticles(const Vector3& shift) {
    for (ParticleSystem* system : GetEngine().FindObjectsOfType<ParticleSystem>()) {
        if (!system->simulateInWorldSpace || system->maxParticles < 1) continue;
        bool wasPaused = system->IsPaused();
        bool wasPlaying = system->IsPlaying();
        if (!wasPaused) system->Pause();
        if (parts.size() < static_cast<std::size_t>(system->maxParticles)) {
            // The buffer only grows, so later shifts reuse it; entries past the returned count are
            // leftovers and must not be written back.
            parts = std::vector<Particle>(static_cast<std::size_t>(system->maxParticles));
        }
        int count = system->GetParticles(parts);
        for (int i = 0; i < count; ++i) parts[static_cast<std::size_t>(i)].position += shift;
        system->SetParticles(parts, count);
        // A paused system still counts as playing here; it stays paused.
        if (wasPlaying && !wasPaused) system->Play();
    }
}

void FloatingOrigin::KeepFarBodiesAwake() {
    for (Rigidbody* body : GetEngine().FindObjectsOfType<Rigidbody>()) {
        bool far = Magnitude(body->GameObject().Position()) > physicsThreshold;
        body->SetSleepThreshold(far ? std::numeric_limits<float>::max() : defaultSleepThreshold);
    }
}

}  // namespace skarveld
