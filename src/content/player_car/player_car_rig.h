#pragma once

namespace skarveld {

class CarAndUpgrades;
class ChaseCamera;
class Object;
class Scene;

/// Makes the built car body drivable: wheel colliders and wheel units on the builder's wheel places,
/// anti-roll bars, the chassis box, the driving assistant, the exhaust, the brake trails and the
/// game's answers to the vehicle layer. Each new body refits the wheels and the chassis to itself.
void RigPlayerCar(Scene& scene, Object& car, CarAndUpgrades& builder, ChaseCamera& camera);

}  // namespace skarveld
