/*
 * Keeps the latest press of each on-screen control and, once per frame, blends them into the
 * inputs of the active player vehicle. Widgets write presses, wheel angle and tilt at their own
 * time; OnUpdate reads whatever was stored last, so a press holds until its widget reports a new
 * amount. CheckController picks which gas button to show and whether the root shows, and runs at
 * start and whenever the scene reports a changed controller.
 */
#include "platform/vehicle/driving_buttons.h"

#include "platform/scene/engine.h"
#include "platform/vehicle/nitro_reserve.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld {
namespace {

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

}  // namespace

int SpeedometerFigure(float speedKmh, SpeedUnit units) {
    // Negative speeds show as 0 and the fraction is cut, not rounded: 99 km/h becomes 132.66 and
    // shows 132.
    float figure = std::max(0.0f, speedKmh) * DrivingButtons::kGameSpeedFactor;
    if (units == SpeedUnit::Mph) figure /= kKmhPerMph;
    return static_cast<int>(figure);
}

void DrivingButtons::SetPress(DrivingButton button, float amount) {
    // Count is the array's size, so using it as an index would run past the end.
    if (button == DrivingButton::Count) return;
    press_[static_cast<int>(button)] = Mathf::Clamp01(Mathf::IsFinite(amount) ? amount : 0.0f);
}

float DrivingButtons::Press(DrivingButton button) const {
    return button == DrivingButton::Count ? 0.0f : press_[static_cast<int>(button)];
}

void DrivingButtons::OnAwake() {
    Listen("CheckController", [this] { CheckController(); });
    if (vehicleScene) listener_ = vehicleScene->AddControllerChangedListener([this] { CheckController(); });
}

void DrivingButtons::OnDestroy() {
    // The listener captures this component, so it must be removed before the component goes.
    if (vehicleScene && listener_ != 0) vehicleScene->RemoveControllerChangedListener(listener_);
}

void DrivingButtons::OnStart() {
    if (brakeButton) brakeHome_ = brakeButton->Position();
    CheckController();
}

void DrivingButtons::OrgBrakeButtonPosSet(const Vector3& position) {
    brakeHome_ = position;
    bool tilt = vehicleScene && vehicleScene->Settings().mobileControllerType == MobileControllerType::Gyro;
    if (!tilt && brakeButton) brakeButton->SetPosition(position);
}

void DrivingButtons::CheckController() {
    if (!vehicleScene || vehicleScene->ActivePlayerVehicle() == nullptr) return;
    Show(root, vehicleScene->Settings().controllerType == ControllerType::Mobile);
    bool plain = hooks && hooks->PlainGasButton();
    Show(gasButton, plain);
    Show(gradualGasButton, !plain);
    Show(gasAndNitroButton, true);
}

void DrivingButtons::OnUpdate() {
    if (!vehicleScene || vehicleScene->Settings().controllerType != ControllerType::Mobile) return;
    const VehicleSettings& settings = vehicleScene->Settings();
    MobileControllerType layout = settings.mobileControllerType;
    Show(buttonsLayout, layout == MobileControllerType::TouchScreen);
    Show(steeringWheelLayout, layout == MobileControllerType::SteeringWheel);

    float steer = 0.0f;
    if (layout == MobileControllerType::Gyro) {
        // Without the steer buttons the brake takes the left button's place under the thumb.
        if (brakeButton && leftButton) brakeButton->SetPosition(leftButton->Position());
        steer = tilt_ * settings.gyroSensitivity;
    } else {
        // Restored every frame, so leaving the tilt layout brings the button back from the left
        // button's place.
        if (brakeButton) brakeButton->SetPosition(brakeHome_);
        // A wheel angle of 67.5 gives 0.5, and anything past the lock is cut by the clamp below;
        // left and right pressed equally cancel out.
        steer = layout == MobileControllerType::SteeringWheel
                    ? wheelAngle_ / kWheelLock
                    : Press(DrivingButton::Right) - Press(DrivingButton::Left);
    }

    VehicleController* car = vehicleScene->ActivePlayerVehicle();
    if (car == nullptr) return;
    float combined = Press(DrivingButton::GasAndNitro);
    // Presses are clamped to 1, so only a full push adds nitro: 0.6 gives gas 0.6 and no boost.
    bool combinedBoost = combined >= 1.0f && car->NitroAmount() > NitroReserve::kMinimumToBoost;
    car->gasInput = Mathf::Clamp01(Press(DrivingButton::Gas) + Press(DrivingButton::GradualGas) + combined);
    car->brakeInput = Press(DrivingButton::Brake);
    car->steerInput = Mathf::Clamp(steer, -1.0f, 1.0f);
    car->handbrakeInput = Press(DrivingButton::Handbrake);
    car->boostInput =
        Mathf::Clamp01(Press(DrivingButton::Nitro) + Press(DrivingButton::WheelNitro) + (combinedBoost ? 1.0f : 0.0f));
}

}  // namespace skarveld
