// The chase camera drives a render camera and follows the car where it is drawn, between physics steps.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace skarveld
