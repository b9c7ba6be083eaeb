#include "content/police/police_parts.h"

#include "car/car_info.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace skarveld::pursuit {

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
    return part.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(size)), material);
}

Body AddCarBody(Object& car, int code) {
    Body fit;
    Object& body = Part(car, "Body", Vec3::Zero);
    const Template* recipe = car.GetEngine().Assets().FindTemplate("Cars/" + std::to_string(code));
    if (recipe == nullptr) return fit;
    recipe->build(body);
    CarInfo* info = body.GetComponent<CarInfo>();
    if (info == nullptr) return fit;
    fit.wheels = {info->FLWheelPosition, info->FRWheelPosition, info->RLWheelPosition, info->RRWheelPosition};
    fit.wheelRadius = info->WheelScale.y * 0.5f;
    fit.size = info->CarColliderScale;
    fit.shell = info->BodyMesh;
    fit.paintSlot = info->BodyMatIndex;
    info->Destroy();
    return fit;
}

std::array<Ref<Object>, 4> AddWheels(Object& car, const Body& body) {
    static constexpr std::array<const char*, 4> kNames = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    const Template* model = car.GetEngine().Assets().FindTemplate("Wheels/0");
    std::array<Ref<Object>, 4> wheels;
    for (std::size_t k = 0; k < 4; ++k) {
        Object& wheel = Part(car, kNames[k], body.wheels[k]);
        if (model != nullptr) {
            Object& rim = Part(wheel, "Model", Vec3::Zero);
            model->build(rim);
            rim.SetLocalScale(Vector3{body.wheelRadius * 2.0f});
            if (k % 2 == 1) rim.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // the rim faces out on the right
        }
        wheels[k] = &wheel;
    }
    return wheels;
}

}  // namespace skarveld::pursuit
