// The motions a body runs itself: the motorcycle's lean, the trailer's camera and the passenger's walk.

#include <gtest/gtest.h>

#include "car_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/widgets/animation.h"

namespace skarveld::testing {
namespace {

using CarInfoTest = CarFixture;

TEST_F(CarInfoTest, AMotorcycleLeansAgainstItsTurnNoFurtherThanFortyDegrees) {
    Builder().OpenSelectedCar(38);
    CarInfo& info = Info();
    ASSERT_TRUE(info.isMotorcycle);
    ASSERT_TRUE(info.MotorRider);
    const Quaternion wheel = Euler(30, 0, 0);
    for (int i = 0; i < 600; ++i)
        info.LeanMotorcycle({.velocityAngle = 600, .speed = 80, .steerInput = 0.5f, .rearWheelRotation = wheel}, 0.02f);
    EXPECT_NEAR(info.MotorRotateLerp, -40.0f, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(info.BodyMesh->GameObject().LocalEulerAngles().z, -40.0f), 0.0f, 0.01f);
    EXPECT_EQ(info.MotorRider->GetFloat("MotorSpeed"), 80.0f);
    EXPECT_EQ(info.MotorRider->GetFloat("MotorAngle"), 0.5f);
    EXPECT_EQ(info.MotorPassangerRider->GetFloat("MotorSpeed"), 0.0f);  // the pillion seat is empty
    EXPECT_NEAR(glm::dot(info.MotoWheel1->Rotation(), wheel), 1.0f, 1e-4f);
    info.LeanMotorcycle({.velocityAngle = -100, .speed = 0, .steerInput = 0, .rearWheelRotation = wheel}, 1.0f / 3.0f);
    EXPECT_NEAR(info.MotorRotateLerp, 10.0f, 1e-4f);  // a full step of the smoothing reaches the target
}

TEST_F(CarInfoTest, TheTruckCameraFramesTheHitchedTrailerFromOutsideAndNeverReturnsToTheTemplate) {
    Builder().OpenSelectedCar(37);
    CarInfo& info = Info();
    ASSERT_TRUE(info.TruckTrailer);
    Frame();
    EXPECT_EQ(info.CarCameraDistance, 6.6f);
    EXPECT_EQ(info.CarCameraHeight, 2.4f);
    const Vector3 cabPivot = info.CarCameraPivot;
    info.TruckTrailer->SetActive(true);
    info.TruckTrailer->SetLocalPosition({0, 0, -3});
    Frame();
    EXPECT_EQ(info.TruckTrailer->LocalPosition(), Vec3::Zero);

    // The drawn load, in the body's space (the body stands unturned).
    const Vector3 origin = info.GameObject().Position();
    Bounds load{Vec3::Zero, Vec3::Zero};
    for (const MeshRenderer* part : info.TruckTrailer->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds box = part->WorldBounds();
        load.Encapsulate(box.Min() - origin);
        load.Encapsulate(box.Max() - origin);
    }
    ASSERT_LT(load.Min().z, -10.0f);  // a long trailer, longer than the camera's least distance
    // The camera at rest stands behind the trailer's end and over its load, and it sees the rig's
    // middle over the load's rear edge rather than through the containers.
    const Vector3 camera{0.0f, info.CarCameraHeight, -info.CarCameraDistance};
    const Vector3 pivot = info.CarCameraPivot;
    EXPECT_LT(camera.z, load.Min().z - 3.0f);
    EXPECT_GT(camera.y, load.Max().y + 1.0f);
    EXPECT_GT(pivot.z, load.Min().z);
    const float share = (load.Min().z - camera.z) / (pivot.z - camera.z);
    EXPECT_GT(camera.y + (pivot.y - camera.y) * share, load.Max().y);

    info.TruckTrailer->SetActive(false);
    Frame();
    EXPECT_EQ(info.CarCameraDistance, 6.6f);
    EXPECT_EQ(info.CarCameraHeight, 2.4f);
    EXPECT_EQ(info.CarCameraPivot, cabPivot);
}

TEST_F(CarInfoTest, TheLimousinePassengerWalksFiveMetresThenBoards) {
    Builder().OpenSelectedCar(36);
    CarInfo& info = Info();
    Object& passenger = *info.LimousinePassanger;
    EXPECT_FALSE(passenger.ActiveSelf());
    passenger.SetActive(true);
    const Vector3 start = passenger.Position();
    while (passenger.ActiveSelf() && info.PassengerInCarTimer < 8.0f) {
        Frame(0.02f);
        if (!passenger.ActiveSelf()) break;
        EXPECT_NEAR(glm::distance(start, passenger.Position()), info.PassengerInCarTimer * 0.72f, 1e-3f);
    }
    EXPECT_FALSE(passenger.ActiveSelf());
    EXPECT_EQ(info.PassengerInCarTimer, 0.0f);
    EXPECT_NEAR(glm::distance(start, passenger.Position()), 5.04f, 0.02f);
}

}  // namespace
}  // namespace skarveld::testing
