#pragma once

namespace skarveld {

class CarAndUpgrades;
class ChaseCamera;
class Object;
class Scene;

/// Gives every body the player drives an engine heard from outside and from the cabin, with
/// crackle, gear clunks and a turbo, and binds them to the car's engine.
void AddPlayerCarAudio(Scene& scene, Object& car, CarAndUpgrades& builder);
/// Puts rain on the glass of the hood view.
void AddWindshieldRain(Object& car, ChaseCamera& camera);

}  // namespace skarveld
