#pragma once
/// The engine and automatic gearbox of a car, as numbers: which gear is in, how fast the engine
/// turns and how much torque reaches the driven wheels. It knows no bodies; the vehicle controller
/// feeds it the speed and the pedals each physics step.
///
/// The final drive ratio multiplies the torque at the wheels only: the engine speed follows the
/// gear ratios, so that a shorter final drive gives a quicker car without moving the shift points.

#include <vector>

namespace skarveld {

class Drivetrain {
public:
    Drivetrain();

    // ---- tuning, written by the game ----
    float engineTorque = 400.0f;    ///< N·m at the crank, at full gas.
    float finalDriveRatio = 3.2f;   ///< Multiplies the torque at the wheels.
    float maxSpeed = 320.0f;        ///< km/h where the top gear meets the limiter.
    float maxReverseSpeed = 35.0f;  ///< km/h
    float minEngineRpm = 900.0f;
    float maxEngineRpm = 7000.0f;
    float shiftUpRpm = 6300.0f;
    float shiftDownRpm = 3200.0f;
    float shiftTime = 0.15f;  ///< s without drive while a gear changes.
    /// Forward gear ratios, first to top; each must be shorter than the one before.
    std::vector<float> gearRatios;
    float reverseRatio = 3.0f;

    // ---- state ----
    int Gear() const { return gear_; }
    /// +1 driving forward, -1 in reverse.
    int Direction() const { return direction_; }
    float EngineRpm() const { return rpm_; }
    bool ChangingGear() const { return shiftTimer_ > 0.0f; }

    /// Advances one step: picks the gear or reverse from the speed and pedals and sets the RPM.
    /// `forwardSpeed` is the signed speed along the car (km/h); gas and brake are 0..1.
    void Step(float dt, float forwardSpeed, float gas, float brake);
    /// The torque for all driven wheels together (N·m, negative in reverse) for a throttle 0..1.
    float WheelTorque(float throttle) const;
    /// The pedal that drives in the current direction: gas forward, brake in reverse.
    float Throttle(float gas, float brake) const { return direction_ > 0 ? gas : brake; }
    /// The pedal that slows in the current direction.
    float BrakePedal(float gas, float brake) const { return direction_ > 0 ? brake : gas; }
    /// Neutral, first gear, engine idling.
    void Reset();

private:
    float RpmPerKmh(float ratio) const;

    int gear_ = 0;
    int direction_ = 1;
    float rpm_ = 0.0f;
    float shiftTimer_ = 0.0f;
    float forwardSpeed_ = 0.0f;
};

}  // namespace skarveld
