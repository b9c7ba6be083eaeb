/*
 * Builds small scene objects from materials, boxes and fitted wheels. Box and AddWheels both go
 * through Part, so what they create is a child of the given object, on its layer.
 */
#include "content/police/police_parts.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace skarveld::pursuit {

// Makes a new material on each call; to share one, keep the pointer and pass it to several boxes.
std::shared_ptr<Material> Paint(const Color& color) {
    auto material = std::make_shared<Material>(Shader::Lit);
    material->SetMainColor(color);
    return material;
}

std::shared_ptr<Material> Glow(const Color& color) {
    auto material = std::make_shared<Material>(Shader::Additive);
    material->SetMainColor(color);
    return material;
}

Object& Part(Object& parent, const std::string& name, const Vector3& at) {
    Object& part = parent.GetScene().CreateObject(name, &parent);
    part.SetLocalPosition(at);
    part.SetLayer(parent.Layer());
    return part;
}

MeshRenderer& Box(Object& parent, const std::string& name, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<Material>& material) {
    Object& part = Part(parent, name, at);
    // The size goes into the mesh, so the part's scale is left untouched.
    return part.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(size)), material);
}

std::array<Ref<Object>, 4> AddWheels(Object& car, const CarFitting& body) {
    static constexpr std::array<const char*, 4> kNames = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    std::array<Ref<Object>, 4> wheels;
    for (std::size_t k = 0; k < 4; ++k) {
        Object& wheel = Part(car, kNames[k], body.wheels[k]);
        // Odd places, 1 and 3, are the right-hand wheels.
        FitWheelModel(wheel, body, k % 2 == 1);
        wheels[k] = &wheel;
    }
    return wheels;
}

}  // namespace skarveld::pursuit
