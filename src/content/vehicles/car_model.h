#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/vehicles/car_catalogue.h"
#include "content/vehicles/mesh_builder.h"
#include "platform/math/math.h"

namespace skarveld {

/// A piece of a generated car that becomes its own object: the body, the tail lights, a rider, a
/// trailer. `parent` indexes an earlier piece, or is -1 for the car's root.
struct CarPiece {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    int parent = -1;
    Vector3 position{0.0f};
    Vector3 euler{0.0f};
    bool active = true;
};

/// Everything the generator decides about one car: its meshes, colours, anchors and camera values,
/// before any of it becomes scene objects. The body template and the car icon are both made from it.
struct CarModel {
    CatalogueCar car;
    Vector3 size{0.0f};  ///< m: width, height, length
    Color paint;         ///< the body's own paint, shown until the player's is applied
    Color livery;        ///< the stripe colour, where the body has one
    bool special = false;
    bool motorcycle = false;

    std::vector<CarPiece> pieces;  ///< [0] is the body, [1] the tail lights
    static constexpr int kBody = 0;
    static constexpr int kTailLights = 1;
    int trailer = -1;
    int passenger = -1;
    int rider = -1;
    int pillion = -1;
    int motoWheelFront = -1;
    int motoWheelRear = -1;

    Vector3 wheels[4];          ///< front-left, front-right, rear-left, rear-right centres
    float wheelRadius = 0.32f;  // m
    Vector3 spoilerAnchor{0.0f};
    float spoilerScale = 1.0f;
    Vector3 plateAnchor{0.0f};
    Vector3 exhaust{0.0f};
    Vector3 brakeTrails[2];
    Vector3 neonPosition{0.0f};
    Vector3 neonScale{1.0f};
    Vector3 colliderScale{1.0f};
    Vector3 hoodCamera{0.0f};
    float cameraDistance = 5.4f;  // m
    float cameraHeight = 1.0f;    // m
};

/// Builds the model of a catalogue car from its silhouette, with proportions of its own.
CarModel BuildCarModel(const CatalogueCar& car);

/// True for the cars that come without a default paint and wear a livery stripe instead.
bool WearsLivery(int code);

}  // namespace skarveld
