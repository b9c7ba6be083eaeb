#pragma once
/// An engine with the generated cars registered, an empty save store and the player's car built in
/// one scene, headless; the car builder's start step runs on the first frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "content/vehicles/vehicle_resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "save/save_manager.h"

namespace skarveld::testing {

inline std::filesystem::path BuiltContentFolder() {
    return std::filesystem::path(SKARVELD_BINARY).parent_path() / "content";
}

class CarFixture : public ::testing::Test {
public:
    void SetUp() override {
        SaveManager::UseFolder({}, nullptr);
        SaveManager::DeleteAll();
        EngineOptions options;
        options.contentFolder = BuiltContentFolder();
        engine = std::make_unique<Engine>(options);
        RegisterVehicleResources(*engine);
        engine->Scenes().Register(0, "Cars", [](Scene&) {});
        scene = &engine->Scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        engine.reset();
        SaveManager::DeleteAll();
    }

    /// The player's car; its start step applies the saved look of "REAL SELECTED CAR".
    CarAndUpgrades& Builder() {
        if (builder == nullptr) {
            builder = &BuildPlayerCar(*scene);
            Frame();
        }
        return *builder;
    }
    void Frame(float dt = 1.0f / 60.0f) { engine->Tick(dt); }
    CarInfo& Info() { return *Builder().SelectedCarInfo; }
    Material& Paint() { return *Info().BodyMesh->materials[static_cast<std::size_t>(Info().BodyMatIndex)]; }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    CarAndUpgrades* builder = nullptr;
};

}  // namespace skarveld::testing
