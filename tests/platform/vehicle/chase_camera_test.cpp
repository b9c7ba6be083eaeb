// The chase camera drives a render camera, follows the car where it is drawn between physics steps, and
// keeps out of walls and other cars without leaving its framing when nothing is in the way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/render_pose.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace skarveld {
namespace {

constexpr float kFrame = 1.0f / 60;  // s: more frames than physics steps, as on a desktop
constexpr float kCruise = 30.0f;     // m/s

class ChaseCameraFollow : public ::testing::TestWithParam<RigidbodyInterpolation> {
protected:
    void SetUp() override {
        engine.Scenes().Register(1, "Follow", [&](Scene& scene) {
            Object& car = scene.CreateObject("car");
            car.AddComponent<BoxCollider>().SetSize({1.8f, 1.0f, 4.2f});
            body = &car.AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            body->SetInterpolation(GetParam());
            controller = &car.AddComponent<VehicleController>();
            controller->aeroDrag = 0.0f;  // a steady cruise
            chase = &scene.CreateObject("camera").AddComponent<ChaseCamera>();
            chase->SetTarget(controller);
        });
        engine.Scenes().LoadSceneNow(1);
        body->SetVelocity({0.0f, 0.0f, kCruise});
    }
    /// Where drawing puts an object this frame.
    static Vector3 Drawn(const Object& object) { return Vector3(RenderPose::DrawMatrix(object)[3]); }

    Engine engine;
    Rigidbody* body = nullptr;
    VehicleController* controller = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_P(ChaseCameraFollow, KeepsItsDistanceToTheDrawnCarEveryFrame) {
    Camera* camera = chase->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    float nearest = 1e9f, farthest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Tick(kFrame);
        if (frame < 10) continue;
        float gap = Drawn(controller->GameObject()).z - Drawn(chase->GameObject()).z;
        nearest = std::min(nearest, gap);
        farthest = std::max(farthest, gap);
    }
    // A camera that followed the physics pose would judder by up to one step of travel (0.6 m).
    EXPECT_LT(farthest - nearest, 0.01f);
    EXPECT_GT(nearest, chase->tpsDistance);
    EXPECT_GT(camera->fieldOfView, chase->fieldOfView);  // wider at speed
}

INSTANTIATE_TEST_SUITE_P(Vehicle, ChaseCameraFollow,
                         ::testing::Values(RigidbodyInterpolation::Interpolate, RigidbodyInterpolation::None));

/// A car standing still with the camera behind it, and whatever the case puts in the way.
class ChaseCameraWalls : public ::testing::Test {
protected:
    static constexpr float kNearCorners = 0.46f;  // m from the camera to its near plane's corners at 16:9

    void SetUp() override {
        engine.Scenes().Register(1, "Walls", [&](Scene& scene) {
            Object& car = scene.CreateObject("car");
            // Tall enough that the camera's probe starts inside it: its own car must not stop it.
            car.AddComponent<BoxCollider>().SetSize({1.8f, 2.6f, 4.2f});
            car.AddComponent<Rigidbody>().SetKinematic(true);
            controller = &car.AddComponent<VehicleController>();
            chase = &scene.CreateObject("camera").AddComponent<ChaseCamera>();
            chase->SetTarget(controller);
            world = &PhysicsWorld::Of(scene.GetEngine());
        });
        engine.Scenes().LoadSceneNow(1);
        Run(10);
    }
    /// Where the camera stands with nothing in the way: straight behind and above the car.
    Vector3 Wanted() const { return {chase->tpsOffsetX, chase->tpsHeight, -chase->tpsDistance}; }
    Vector3 At() const { return chase->GameObject().Position(); }
    Object& Box(const std::string& name, const Vector3& center, const Vector3& size) {
        Object& box = engine.Scenes().ActiveScene()->CreateObject(name);
        box.SetPosition(center);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }
    /// Whether the camera's near plane reaches into anything but its own car.
    bool NearPlaneInside() const {
        for (Collider* collider : world->OverlapSphere(At(), kNearCorners)) {
            if (collider->AttachedRigidbody() != controller->Body()) return true;
        }
        return false;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }

    Engine engine;
    PhysicsWorld* world = nullptr;
    VehicleController* controller = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraWalls, WhatStandsBesideTheWayLeavesTheFramingExactlyAsItWas) {
    // Open ground under the camera, and a wall along the car's side as in a narrow street.
    Box("ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    Box("wall", {2.2f, 2.0f, -3.0f}, {0.4f, 6.0f, 20.0f});
    Run(30);
    EXPECT_LT(Distance(At(), Wanted()), 1e-4f);
}

TEST_F(ChaseCameraWalls, AWallBehindDrawsTheCameraInNoFrameInsideItAndItEasesBackOutOnceGone) {
    ASSERT_LT(Distance(At(), Wanted()), 1e-4f);
    Object& wall = Box("wall", {0.0f, 3.0f, -4.0f}, {12.0f, 8.0f, 0.4f});
    std::vector<Vector3> settled;
    for (int frame = 0; frame < 90; ++frame) {
        Run(1);
        ASSERT_FALSE(NearPlaneInside()) << "frame " << frame;
        ASSERT_GT(At().z, -3.8f) << "frame " << frame;
        if (frame >= 60) settled.push_back(At());
    }
    // Parked by the wall, the camera holds still: no pumping in and out.
    for (const Vector3& spot : settled) EXPECT_LT(Distance(spot, settled.front()), 1e-3f);

    const float gap = Distance(At(), Wanted());
    wall.SetActive(false);
    Run(1);
    EXPECT_LT(Distance(At(), Wanted()), gap * 0.99f);  // on its way out
    EXPECT_GT(Distance(At(), Wanted()), gap * 0.8f);   // but not in one jump
    Run(180);
    EXPECT_LT(Distance(At(), Wanted()), 1e-3f);
}

TEST_F(ChaseCameraWalls, AWallThatComesNearPullsTheCameraInSmoothlyAndNeverIntoIt) {
    Object& wall = Box("wall", {0.0f, 3.0f, -9.0f}, {12.0f, 8.0f, 0.4f});
    Vector3 last = At();
    float largestStep = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        wall.SetPosition(wall.Position() + Vector3{0.0f, 0.0f, 0.03f});  // 1.8 m/s toward the car
        Run(1);
        ASSERT_FALSE(NearPlaneInside()) << "frame " << frame;
        largestStep = std::max(largestStep, Distance(At(), last));
        last = At();
    }
    EXPECT_GT(At().z, -3.7f);      // it came in
    EXPECT_LT(largestStep, 0.1f);  // a glide at about the wall's pace, no jump
}

TEST_F(ChaseCameraWalls, ACarDrivingAcrossBehindNeverHasTheCameraInside) {
    // A van crossing right where the camera wants to be at 15 m/s, as traffic does at a junction.
    Object& other = Box("traffic", {-12.0f, 1.3f, -5.2f}, {1.8f, 2.4f, 4.2f});
    other.SetEulerAngles({0.0f, 90.0f, 0.0f});
    other.AddComponent<Rigidbody>().SetKinematic(true);
    bool drawnIn = false;
    for (int frame = 0; frame < 100; ++frame) {
        other.SetPosition(other.Position() + Vector3{0.25f, 0.0f, 0.0f});
        Run(1);
        ASSERT_FALSE(NearPlaneInside()) << "frame " << frame;
        drawnIn = drawnIn || Distance(At(), Wanted()) > 1.0f;
    }
    EXPECT_TRUE(drawnIn);
    Run(180);
    EXPECT_LT(Distance(At(), Wanted()), 1e-3f);  // back where it was once the way is clear
}

}  // namespace
}  // namespace skarveld
