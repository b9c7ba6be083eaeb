/*
 * Builds car bodies from asset templates and hands their measures to the functions that add
 * physics, paint and wheels. FitCarBody comes first: it builds the template, copies the data sheet
 * into a CarFitting and removes the sheet. The other functions work from that CarFitting, so they
 * also run on its default measures when no template was found.
 */
#include "content/vehicles/car_fitting.h"

#include <algorithm>
#include <string>

#include "car/car_info.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace skarveld {

namespace {
Object& Child(Object& parent, const char* name, int layer) {
    Object& child = parent.GetScene().CreateObject(name, &parent);
    child.SetLayer(layer);
    return child;
}
}  // namespace

CarFitting FitCarBody(Object& car, int code, int layer) {
    CarFitting fit;
    Object& body = Child(car, "Body", layer);
    const Template* recipe = car.GetEngine().Assets().FindTemplate("Cars/" + std::to_string(code));
    // The child "Body" exists by now but stays empty, and the fitting has no shell, so
    // PaintCarBody returns at once.
    if (recipe == nullptr) return fit;
    recipe->build(body);
    CarInfo* info = body.GetComponent<CarInfo>();
    if (info == nullptr) return fit;
    fit.wheels = {info->FLWheelPosition, info->FRWheelPosition, info->RLWheelPosition, info->RRWheelPosition};
    fit.wheelRadius = info->WheelScale.y * 0.5f;
    fit.size = info->CarColliderScale;
    fit.shell = info->BodyMesh;
    fit.paintSlot = info->BodyMatIndex;
    fit.tailLights = info->CarLightMesh;
    fit.lightNormal = info->LightNormal;
    fit.lightBrake = info->LightBrake;
    info->Destroy();
    return fit;
}

Rigidbody& FitChassis(Object& car, const CarFitting& fit, const Chassis& chassis) {
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetMass(chassis.mass);
    body.SetLinearDamping(chassis.linearDamping);
    body.SetAngularDamping(chassis.angularDamping);
    body.SetCenterOfMass({0.0f, chassis.centreOfMassHeight, 0.0f});
    body.SetSleepThreshold(0.0f);
    FitShell(car, fit, chassis.bodyFloor);
    return body;
}

BoxCollider& FitShell(Object& holder, const CarFitting& fit, float floor) {
    constexpr float kLowestShell = 0.5f;  // m: a body no taller than its floor still gets a collider
    BoxCollider& shell = holder.AddComponent<BoxCollider>();
    // With the default height of 1.3 m and a floor of 0.3 m the box is 1.0 m high and centred at
    // 0.8 m, so it spans 0.3 to 1.3 m.
    const float height = std::max(fit.size.y - floor, kLowestShell);
    shell.SetSize({fit.size.x, height, fit.size.z});
    shell.SetCenter({0.0f, floor + height * 0.5f, 0.0f});
    return shell;
}

void PaintCarBody(const CarFitting& fit, const Color& paint) {
    MeshRenderer* shell = fit.shell.Get();
    if (shell == nullptr) return;
    // A negative slot turns into a huge unsigned number, so the one comparison below covers it as
    // well.
    const auto slot = static_cast<std::size_t>(fit.paintSlot);
    if (slot >= shell->materials.size() || !shell->materials[slot]) return;
    // The material is copied before it is coloured; setting the colour on the shared one would
    // repaint whatever else holds it.
    auto own = std::make_shared<Material>(*shell->materials[slot]);
    own->SetColor("_DiffuseColor", paint);
    shell->materials[slot] = own;
}

void FitWheelModel(Object& wheel, const CarFitting& fit, bool rightSide) {
    const Template* model = wheel.GetEngine().Assets().FindTemplate("Wheels/0");
    if (model == nullptr) return;
    Object& rim = Child(wheel, "Model", wheel.Layer());
    model->build(rim);
    // The scale is the wheel's diameter, 0.64 for a radius of 0.32 m.
    rim.SetLocalScale(Vector3{fit.wheelRadius * 2.0f});
    if (rightSide) rim.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

}  // namespace skarveld
