/*
 * Stands in for the game behind the vehicle hooks. Calls that report something are stored or
 * counted in public fields, and queries answer from fields a test can change between frames. The
 * installer binds the test's own object under the interface type, so both sides share one state.
 */
#pragma once
/// The game's side of the vehicle layer's hooks, recorded for the tests to read.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/container.h"
#include "platform/vehicle/vehicle_game_hooks.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld::testing {

class FakeVehicleHooks final : public VehicleGameHooks {
public:
    // Copies the text, since the view need not outlive the call.
    void CameraCrash(std::string_view trigger) override { crashTriggers.emplace_back(trigger); }
    void CrashVoiceLine() override { ++voiceLines; }
    bool ReadyPanelShown() const override { return readyPanel; }
    void AfterBoostInput() override { ++boostCalls; }
    bool PlainGasButton() const override { return plainGas; }
    std::optional<Vector3> ChassisColliderScale() const override { return colliderScale; }
    bool HasCarBody() const override { return hasBody; }
    bool BodyIsMotorcycle() const override { return motorcycle; }
    void SetExhaustActive(bool active) override { exhaust = active; }
    // A stored value wins even when it is 0, and a miss returns the fallback without storing it:
    // after SetPreference("k", 0), GetPreference("k", 5) gives 0.
    int GetPreference(const std::string& key, int fallback) const override {
        auto it = preferences.find(key);
        return it == preferences.end() ? fallback : it->second;
    }
    void SetPreference(const std::string& key, int value) override { preferences[key] = value; }

    std::vector<std::string> crashTriggers;
    int voiceLines = 0;
    bool readyPanel = false;
    int boostCalls = 0;
    bool plainGas = false;
    std::optional<Vector3> colliderScale;
    bool hasBody = true;
    bool motorcycle = false;
    bool exhaust = false;
    std::map<std::string, int> preferences;
};

/// Binds the fake hooks, and the vehicle registry when one is given, in the scene's container.
class HooksInstaller final : public Component, public Installer {
public:
    explicit HooksInstaller(FakeVehicleHooks& hooks, VehicleScene* registry = nullptr)
        : hooks_(hooks), registry_(registry) {}
    void InstallBindings(Container& container) override {
        container.BindInstance<VehicleGameHooks>(hooks_);
        // With no registry, this installer leaves VehicleScene unbound rather than binding null.
        if (registry_ != nullptr) container.BindInstance<VehicleScene>(*registry_);
    }

private:
    // Not owned: the hooks must outlive this component, so fixtures declare them before the
    // engine, which is then destroyed first.
    FakeVehicleHooks& hooks_;
    VehicleScene* registry_;
};

}  // namespace skarveld::testing
