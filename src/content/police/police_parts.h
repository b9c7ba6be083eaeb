#pragma once
// Shared makers of the pursuit's scene data: boxes of one material, car bodies from the car table,
// the visible wheels and the glowing markers.

#include <array>
#include <memory>
#include <string>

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

/// A body of the car table under `car`; its data sheet goes, since its motions belong to the player's car.
struct Body {
    std::array<Vector3, 4> wheels{Vector3{-0.8f, 0.32f, 1.3f}, Vector3{0.8f, 0.32f, 1.3f}, Vector3{-0.8f, 0.32f, -1.3f},
                                  Vector3{0.8f, 0.32f, -1.3f}};
    float wheelRadius = 0.32f;
    Vector3 size{1.8f, 1.3f, 4.2f};
    Ref<MeshRenderer> shell;
    int paintSlot = 0;
};
Body AddCarBody(Object& car, int code);
/// The four visible wheels at the body's wheel places, in the order FL, FR, RL, RR.
std::array<Ref<Object>, 4> AddWheels(Object& car, const Body& body);

}  // namespace pursuit
}  // namespace skarveld
