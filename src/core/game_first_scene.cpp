/*
 * A timer set at start hands a coroutine to the engine's task runner, which loads the game scene
 * at low priority, holds its activation until progress reaches 0.9 and then lets it through. A
 * thrown exception and an error reported by the load end up in the same string, so the priority is
 * restored before either is thrown on.
 */
#include "core/game_first_scene.h"

#include <stdexcept>

#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr float kOpenDelay = 1.0f;        // s after the boot scene starts
constexpr float kHeldProgress = 0.9f;     // a held load stops here
constexpr float kActivationDelay = 0.1f;  // s between reaching it and activating
}  // namespace

void GameFirstScene::OnStart() { Schedule(&GameFirstScene::OpenGameScene, kOpenDelay); }

void GameFirstScene::OpenGameScene() { GetEngine().Tasks().Start(OptimizedLoadSceneAsync(GetEngine())); }

Task GameFirstScene::OptimizedLoadSceneAsync(Engine& engine) {
    ApplicationState& application = engine.Application();
    application.backgroundLoadingPriority = LoadingPriority::Low;
    std::string error;
    try {
        engine.Assets().UnloadUnused();
        co_await NextFrame();
        auto load = engine.Scenes().LoadSceneAsync(kGameSceneIndex, LoadSceneMode::Single);
        // The loop below also tests isDone, so a load that ends short of 0.9 does not keep it
        // waiting.
        load->allowSceneActivation = false;
        while (load->progress < kHeldProgress && !load->isDone) co_await NextFrame();
        if (load->error.empty()) {
            co_await Delay(kActivationDelay);
            load->allowSceneActivation = true;
            co_await WaitFor(load);
        }
        error = load->error;
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    application.backgroundLoadingPriority = LoadingPriority::Normal;
    if (!error.empty()) throw std::runtime_error("the game scene did not load: " + error);
}

}  // namespace skarveld
