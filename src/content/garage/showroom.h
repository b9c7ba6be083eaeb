#pragma once

#include "platform/math/math.h"

namespace skarveld {

class Object;
class Scene;

/// The garage's lit showroom and the camera that looks at the car on its turntable. Both start
/// hidden; the interface shows them when the player enters the garage.
struct Showroom {
    Object* model = nullptr;
    Object* camera = nullptr;
};

/// Builds the showroom around the spot where the garage's car stands.
Showroom BuildShowroom(Scene& scene, const Vector3& spot);

}  // namespace skarveld
