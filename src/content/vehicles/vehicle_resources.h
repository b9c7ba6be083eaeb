#pragma once

namespace skarveld {

class CarAndUpgrades;
class Engine;
class Object;
class Scene;

/// Registers the car bodies ("Cars/0".."Cars/46"), wheels, spoilers, skins, neon lights, car icons
/// and the shared car materials with the engine's resources. Bodies are made from the car table of
/// the content folder; each is generated when first instantiated and kept for later builds.
void RegisterVehicleResources(Engine& engine);

/// Builds the player's car under `parent` (or at the scene's root): the car builder with its body
/// parent, the four wheel places with their visible wheels, the neon lights, the spoiler mount, the
/// plate and the brake-trail anchors, all wired into the builder.
CarAndUpgrades& BuildPlayerCar(Scene& scene, Object* parent = nullptr);

}  // namespace skarveld
