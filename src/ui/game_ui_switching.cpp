// Moving between the city and the garage, which share one scene, and loading the map scenes.

#include <stdexcept>
#include <string>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kFirstMapScene = 2;
constexpr int kSecondMapScene = 3;
constexpr int kBootScene = 0;
constexpr float kActivationProgress = 0.9f;           // a held load waits here for its activation
constexpr float kCityNeonRaise = 0.1f;                // m the neon sits higher on the street than in the garage
const Vector3 kCitySunRotation{54.0f, -42.0f, 0.0f};  // degrees
constexpr Color kGarageFogColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kGarageFogStart = 16.0f;  // m
constexpr float kGarageFogEnd = 22.0f;    // m

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

void SetGroup(const Ref<CanvasGroup>& group, bool shown) {
    if (CanvasGroup* canvas = group.Get()) {
        canvas->SetAlpha(shown ? 1.0f : 0.0f);
        canvas->SetInteractable(shown);
        canvas->SetBlocksRaycasts(shown);
    }
}

bool SoundsAreOn() { return SaveManager::GetInt(SaveKeys::kSounds, 0) == static_cast<int>(SaveKeys::Switch::On); }
}  // namespace

void GameUiController::OpenGame() {
    ShowCity(true);
    IsPlayerInGarage = false;
    GameLoadingAlphaValue = 1.0f;
    PlaceNeonAnchor(kCityNeonRaise);
    SetSceneReflection(GameCubemap);
    Show(GarageModel, false);
    if (gameControl && !gameControl->PlayerSpawnPosList.empty()) {
        const auto& points = gameControl->PlayerSpawnPosList;
        int pick = GetEngine().Rand().Range(0, static_cast<int>(points.size()));
        if (Object* point = points[static_cast<std::size_t>(pick)].Get()) gameControl->SpawnPlayer(*point);
    }
    Show(rainParent, true);
    if (rainSplashParticle) Show(Ref<Object>(&rainSplashParticle->GameObject()), true);
    if (carAssistant && carAssistant->CarSunLight) carAssistant->CarSunLight->SetLocalEulerAngles(kCitySunRotation);
    if (TotalCoinTextInGame) {
        TotalCoinTextInGame->SetText(NumberFormat::Grouped(SaveManager::GetInt(SaveKeys::kTotalCoin, 0)));
    }
    LanguageRefresh();
    ApplyBrakeHome();
    RestoreListenerVolume();
    if (SaveManager::GetInt(SaveKeys::kMusicPlayer, 0) == static_cast<int>(SaveKeys::MusicPlayer::Plays)) RadioResume();
    CarReflectionRefresh();
    SaveManager::SaveToDisk();
}

void GameUiController::OpenGarage() {
    // A mission, a chase or the pursuit helicopter keep the player in the city.
    if (gameControl &&
        (gameControl->OnRace || (gameControl->Helicopter && gameControl->Helicopter->ActiveInHierarchy())))
        return;
    ShowCity(false);
    IsPlayerInGarage = true;
    GameLoadingAlphaValue = 1.0f;
    PlaceNeonAnchor(0.0f);
    CarReflectionRefresh();
    SetSceneReflection(GarageCubemap);
    Show(GarageModel, true);
    Show(MenuCamera, true);
    if (gameControl && garageSpawnPoint) gameControl->SpawnPlayer(*garageSpawnPoint);
    Show(rainParent, false);
    GarageHideTestDriveButton();
    if (rainSplashParticle) Show(Ref<Object>(&rainSplashParticle->GameObject()), false);
    if (Renderer* renderer = GetEngine().System<Renderer>()) {
        FogSettings& fog = renderer->Settings().fog;
        fog.color = kGarageFogColor;
        fog.startDistance = kGarageFogStart;
        fog.endDistance = kGarageFogEnd;
    }
    GarageRebuildScreen();
    LanguageRefresh();
    RestoreListenerVolume();
    RadioPause();
    SaveManager::SaveToDisk();
}

void GameUiController::ShowCity(bool city) {
    SetGroup(GameCanvas, city);
    SetGroup(GarageCanvas, !city);
    Show(GameCameraParent, city);
    if (city) Show(MenuCamera, false);
}

void GameUiController::SetSceneReflection(const std::shared_ptr<Cubemap>& cubemap) {
    if (Renderer* renderer = GetEngine().System<Renderer>()) renderer->Settings().reflection = cubemap;
}

void GameUiController::ApplyBrakeHome() {
    if (MobileButtonsForBrake && BrakeButtonPosition) {
        MobileButtonsForBrake->OrgBrakeButtonPosSet(BrakeButtonPosition->Position());
    }
}

void GameUiController::RestoreListenerVolume() {
    if (!SoundsAreOn()) return;
    if (AudioSystem* audio = GetEngine().System<AudioSystem>()) audio->SetVolume(1.0f);
}

Task GameUiController::LoadMapScenesAsync() {
    co_await OptimizedLoadSceneAsync(kFirstMapScene, LoadSceneMode::Additive);
    co_await OptimizedLoadSceneAsync(kSecondMapScene, LoadSceneMode::Additive);
    allMapLoaded = true;
}

Task GameUiController::OptimizedLoadSceneAsync(int sceneIndex, LoadSceneMode mode) {
    // Only the engine is used from here on: a single load destroys this component's scene on the way.
    Engine& engine = GetEngine();
    ApplicationState& application = engine.Application();
    application.backgroundLoadingPriority = LoadingPriority::Low;
    // Whatever ends the routine, the priority returns to normal and a held load is let go: the scene
    // manager finishes loads in order, so one held forever would block every later load.
    struct AtEnd {
        ApplicationState& application;
        std::shared_ptr<AsyncOperation> load;
        ~AtEnd() {
            application.backgroundLoadingPriority = LoadingPriority::Normal;
            if (load) load->allowSceneActivation = true;
        }
    } atEnd{application, nullptr};

    // A single load starts from a clean cache; memory is freed as it goes, so there is no collector
    // to run on either side of the load.
    if (mode == LoadSceneMode::Single) engine.Assets().UnloadUnused();
    std::shared_ptr<AsyncOperation> load = engine.Scenes().LoadSceneAsync(sceneIndex, mode);
    load->allowSceneActivation = false;
    atEnd.load = load;
    while (load->progress < kActivationProgress && !load->isDone) co_await NextFrame();
    load->allowSceneActivation = true;
    co_await WaitFor(load);
    if (!load->error.empty()) {
        throw std::runtime_error("scene " + std::to_string(sceneIndex) + " did not load: " + load->error);
    }
}

void GameUiController::ReloadGame() {
    // The restart may come from a panel over the pause; the new game starts running, never frozen.
    GetEngine().Time().timeScale = 1.0f;
    RestoreListenerVolume();
    // Started on the engine: the load outlives this component, whose scene it replaces.
    GetEngine().Tasks().Start(OptimizedLoadSceneAsync(kBootScene, LoadSceneMode::Single));
}

}  // namespace skarveld
