#pragma once

#include <array>
#include <memory>

#include "platform/math/math.h"
#include "platform/scene/ref.h"

namespace skarveld {

class BoxCollider;
class Material;
class MeshRenderer;
class Object;
class Rigidbody;

/// A body of the car table fitted to a car that the game drives itself (traffic, the police car, the
/// rivals, the offender), with the measures and parts its builder needs. The body's data sheet goes,
/// since its motions belong to the player's car.
struct CarFitting {
    std::array<Vector3, 4> wheels{Vector3{-0.8f, 0.32f, 1.3f}, Vector3{0.8f, 0.32f, 1.3f}, Vector3{-0.8f, 0.32f, -1.3f},
                                  Vector3{0.8f, 0.32f, -1.3f}};  ///< FL, FR, RL, RR, in the car's space
    float wheelRadius = 0.32f;                                   // m
    Vector3 size{1.8f, 1.3f, 4.2f};                              // m, of the body's collider
    Ref<MeshRenderer> shell;                                     ///< the painted body
    int paintSlot = 0;                                           ///< the shell's material slot that takes the paint
    Ref<MeshRenderer> tailLights;
    std::shared_ptr<Material> lightNormal, lightBrake;  ///< the tail lights' materials off and braking
};

/// The rigid body under a fitted body, for the cars that ride on wheel colliders.
struct Chassis {
    float mass = 1400.0f;              // kg
    float linearDamping = 0.7f;        // 1/s
    float angularDamping = 2.0f;       // 1/s
    float centreOfMassHeight = 0.45f;  // m over the car's origin, which stands on the ground
    float bodyFloor = 0.3f;            // m over the ground where the body's collider starts
};

/// Builds the body "Cars/<code>" under a child "Body" of `car` on `layer`. A code the table lacks
/// leaves an empty body and the measures of an everyday saloon.
CarFitting FitCarBody(Object& car, int code, int layer);

/// Gives `car` its rigid body and a box collider of the body's size from the chassis floor up.
Rigidbody& FitChassis(Object& car, const CarFitting& fit, const Chassis& chassis);

/// A box collider of the body's size on `holder`, from `floor` metres over the ground up.
BoxCollider& FitShell(Object& holder, const CarFitting& fit, float floor);

/// Gives the body's shell a paint of its own, so that cars of one body can differ in colour.
void PaintCarBody(const CarFitting& fit, const Color& paint);

/// Puts the wheel model under the visible wheel `wheel`, sized to the body's wheels; the rim faces
/// out on the right side.
void FitWheelModel(Object& wheel, const CarFitting& fit, bool rightSide);

}  // namespace skarveld
