#pragma once

#include "platform/scene/component.h"
#include "platform/vehicle/vehicle_game_hooks.h"

namespace skarveld {

class CarAndUpgrades;
class CharacterVoiceControl;
class ExhaustControl;
class GameUiController;
class VehicleScene;

/// The game's answers to the vehicle layer: crash reactions, the ready-panel input rule, the nitro
/// remark, the gas-button choice, the body now built and the exhaust flame, and its preferences in
/// the save store.
class CarVehicleHooks final : public Component, public VehicleGameHooks {
public:
    void CameraCrash(std::string_view trigger) override;
    void CrashVoiceLine() override;
    bool ReadyPanelShown() const override;
    void AfterBoostInput() override;
    bool PlainGasButton() const override;
    std::optional<Vector3> ChassisColliderScale() const override;
    bool HasCarBody() const override;
    bool BodyIsMotorcycle() const override;
    void SetExhaustActive(bool active) override;
    int GetPreference(const std::string& key, int fallback) const override;
    void SetPreference(const std::string& key, int value) override;

private:
    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
    Injected<ExhaustControl> exhaustControl{this};
    Injected<GameUiController> gameUiController{this};
    Injected<VehicleScene> vehicleScene{this};
};

}  // namespace skarveld
