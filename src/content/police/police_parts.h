#pragma once
// Shared makers of the pursuit's scene data: boxes of one material, the visible wheels of a fitted
// body and the glowing markers.

#include <array>
#include <memory>
#include <string>

#include "content/vehicles/car_fitting.h"
#include "platform/math/math.h"
#include "platform/scene/ref.h"

namespace skarveld {

class Material;
class MeshRenderer;
class Object;

namespace pursuit {

std::shared_ptr<Material> Paint(const Color& color);
std::shared_ptr<Material> Glow(const Color& color);
Object& Part(Object& parent, const std::string& name, const Vector3& at);
MeshRenderer& Box(Object& parent, const std::string& name, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<Material>& material);

/// The four visible wheels at the body's wheel places, in the order FL, FR, RL, RR.
std::array<Ref<Object>, 4> AddWheels(Object& car, const CarFitting& body);

}  // namespace pursuit
}  // namespace skarveld
