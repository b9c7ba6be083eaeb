#pragma once
/// One engine with both halves of the city loaded headless, shared by a test suite.

#include <filesystem>
#include <memory>

#include "content/city/city_model.h"
#include "content/city/city_scene.h"
#include "platform/scene/engine.h"

namespace skarveld::testing {

struct LoadedCity {
    std::unique_ptr<Engine> engine;
    Scene* north = nullptr;
    Scene* south = nullptr;
    std::shared_ptr<CityModel> model;
};

/// `madeAhead` starts the city's preparation first, as the boot scene does.
inline LoadedCity LoadCity(bool madeAhead = false) {
    LoadedCity loaded;
    EngineOptions options;
    options.contentFolder = std::filesystem::path(SKARVELD_BINARY).parent_path() / "content";
    options.headless = true;
    loaded.engine = std::make_unique<Engine>(std::move(options));
    Engine& engine = *loaded.engine;
    RegisterCity(engine);
    if (madeAhead) PrepareCity(engine);
    engine.Scenes().Register(2, "MapNorth", [](Scene& s) { BuildCityHalf(s, CityHalf::North); });
    engine.Scenes().Register(3, "MapSouth", [](Scene& s) { BuildCityHalf(s, CityHalf::South); });
    loaded.north = &engine.Scenes().LoadSceneNow(2);
    loaded.south = &engine.Scenes().LoadSceneNow(3, LoadSceneMode::Additive);
    engine.Tick(1.0f / 60.0f);
    loaded.model = engine.Assets().Load<CityModel>("City/Model");
    return loaded;
}

}  // namespace skarveld::testing
