#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class CarAndUpgrades;
class CarAssistant;
class ChaseCamera;
class EngineSound;
class VehicleController;
class VehicleScene;

/// Feeds the body's engine sounds from the vehicle controller every frame and, with an exterior and
/// an interior sound, lets the one heard follow the chase camera into and out of the hood view.
class EngineSoundLink final : public Component {
public:
    /// What the engine sound is fed from, read off the vehicle controller.
    struct DriveReading {
        float engineRpm = 0.0f;
        float maxEngineRpm = 7000.0f;
        float speed = 0.0f;     ///< km/h
        float maxSpeed = 0.0f;  ///< km/h
        float gas = 0.0f;       ///< The gas input; negative asks for reverse drive.
        int direction = 1;      ///< +1 forward, -1 reverse
        bool engineRunning = true;
        bool changingGear = false;
    };

    static constexpr int kExterior = 0;
    static constexpr int kInterior = 1;
    static constexpr int kNoneChosen = 2;
    /// The engine sound's limit sits this far below the controller's top RPM, so it is reached.
    static constexpr float kRpmLimitMargin = 1500.0f;  // RPM

    std::vector<EngineSound*> engineSounds;  ///< The body's: exterior first, then interior.
    VehicleController* vehicleControl = nullptr;
    float gasPedalSensity = 0.01f;  ///< Dead zone of the gas input.
    int currentActivePrefab = kNoneChosen;
    ChaseCamera* vehicleCamera = nullptr;

    /// Binds the body now built; called after every body build.
    void Init();
    /// Puts the controller's starting values on a freshly bound sound.
    static void Prime(EngineSound& sound, const DriveReading& drive);
    /// One frame of values for the sound heard.
    void Feed(EngineSound& sound, const DriveReading& drive) const;
    /// Shows the sound for the view: the interior one in the hood view, else the exterior one.
    void ChooseSound(bool firstPerson);
    static DriveReading Read(const VehicleController& car);

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    EngineSound* ActiveSound() const;

    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CarAssistant> carAssistant{this};
    Injected<VehicleScene> vehicleScene{this};
};

}  // namespace skarveld
