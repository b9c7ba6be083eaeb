#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace skarveld {

class CityModel;
class Engine;
class Scene;
enum class CityHalf;

/// A kind of breakable prop: its standing model, the collapsed model of its debris and the trigger
/// that the car breaks it through.
struct PropKind {
    std::string id;
    std::shared_ptr<Mesh> standing;
    std::shared_ptr<Mesh> debris;
    Vector3 trigger{1.0f};  // m, the breaking volume
    float mass = 20.0f;     // kg of debris
};

/// The four prop kinds, built once.
const std::vector<PropKind>& PropKinds();
std::shared_ptr<Material> PropMaterial();

void RegisterStreetProps(Engine& engine);
/// Props along the sidewalks of the half's roads, between the lamps; returns how many were placed.
int PlaceStreetProps(Scene& scene, const CityModel& city, CityHalf half);

}  // namespace skarveld
