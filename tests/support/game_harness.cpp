/*
 * Runs the real engine inside a test. The constructor builds it over a data folder and loads the
 * boot scene; after that the methods here move time on in ticks of `kFrameTime`. The finger,
 * mouse, pad and `HoldKey` methods only queue an SDL event, so the caller has to run a frame
 * before the game can answer; `PressKey` and `Tap` run their own. `BootIntoCity` chains the other
 * boot steps and stops at the first that fails.
 */
#include "support/game_harness.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "core/game_control.h"
#include "core/game_first_scene.h"
#include "platform/input/input_system.h"
#include "platform/widgets/widget_system.h"
#include "ui/game_ui_controller.h"

namespace skarveld::testing {

std::filesystem::path GameHarness::BuiltContentFolder() {
    return std::filesystem::path(SKARVELD_BINARY).parent_path() / "content";
}

GameHarness::GameHarness(std::uint64_t seed, const std::filesystem::path& folder, Window* window,
                         const std::filesystem::path& content) {
    if (folder.empty()) {
        // `temp_` stays null when the caller names a folder, so that folder outlives the harness.
        // It is declared before the engine and so is destroyed after it.
        temp_ = std::make_unique<TempFolder>();
        dataFolder_ = temp_->Path();
    } else {
        dataFolder_ = folder;
    }
    EngineOptions options;
    options.seed = seed;
    options.dataFolder = dataFolder_;
    options.contentFolder = content.empty() ? BuiltContentFolder() : content;
    options.headless = window == nullptr;
    // Read from the data folder, so a `settings.json` in a kept folder also applies after a
    // restart.
    options.settings = Settings::Load(dataFolder_ / "settings.json");
    engine_ = std::make_unique<Engine>(std::move(options));
    devices_ = StartDevices(*engine_, window, kWindowWidth, kWindowHeight);
    RegisterGameScenes(*engine_);
    engine_->Scenes().LoadSceneNow(kBootSceneIndex);
}

GameHarness::~GameHarness() {
    // The engine hears of the quit while the devices still exist, and then goes before them. Left
    // to the member order, `devices_` would be destroyed first.
    engine_->NotifyQuit();
    engine_.reset();
    devices_.reset();
}

void GameHarness::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick(kFrameTime);
}

// Halves round up in float arithmetic: the runs' frame counts, and so their outcomes, rest on this rounding.
void GameHarness::RunSeconds(float seconds) { RunFrames(static_cast<int>(std::floor(seconds / kFrameTime + 0.5f))); }

// Tests the condition before each tick and once more after the last: a condition that already
// holds costs no frame, and `maxFrames` of 0 only tests it.
bool GameHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine_->Tick(kFrameTime);
    }
    return condition();
}

bool GameHarness::Tap(std::string_view widgetName) {
    bool reached = engine_->System<WidgetSystem>()->Tap(widgetName);
    RunFrames(1);
    return reached;
}

namespace {
constexpr SDL_JoystickID kHarnessPad = 7;   // the instance id of the one pad the harness plays
constexpr SDL_FingerID kHarnessFinger = 5;  // and of its one finger

// SDL returns 1 only for a queued event, so one dropped by a filter (0) fails the test just as an
// error does.
void Push(SDL_Event& event) { EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
}  // namespace

void GameHarness::PressKey(int sdlScancode) {
    // Down and up get a frame each, so that a frame runs with the key held.
    for (bool down : {true, false}) {
        HoldKey(sdlScancode, down);
        RunFrames(1);
    }
}

void GameHarness::HoldKey(int sdlScancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
    Push(event);
}

void GameHarness::HoldFinger(bool down, float x, float y) {
    SDL_Event event{};
    event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = kHarnessFinger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
}

void GameHarness::HoldFingerNumber(int finger, bool down, float x, float y) {
    SDL_Event event{};
    event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    // Shifted past the finger of `HoldFinger`: finger 0 gets id 6, finger 1 id 7, so both methods
    // can be used together.
    event.tfinger.fingerId = kHarnessFinger + 1 + finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
}

void GameHarness::MoveFinger(int finger, float x, float y) {
    SDL_Event event{};
    event.type = SDL_FINGERMOTION;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = kHarnessFinger + 1 + finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
}

void GameHarness::HoldMouseButton(int sdlButton, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = static_cast<Uint8>(sdlButton);
    event.button.x = kWindowWidth / 2;
    event.button.y = kWindowHeight / 2;
    Push(event);
}

void GameHarness::HoldPadButton(int sdlButton, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = kHarnessPad;
    event.cbutton.button = static_cast<Uint8>(sdlButton);
    Push(event);
}

void GameHarness::CloseIntroductionPhone() {
    if (auto* ui = engine_->FindObjectOfType<GameUiController>(true)) ui->PhoneCloseButton();
    RunFrames(1);
}

bool GameHarness::InGameScene() { return engine_->Scenes().SceneAt(kGameSceneIndex) != nullptr; }

bool GameHarness::BootIntoGame(int maxFrames) {
    if (!RunUntil([&] { return InGameScene(); }, maxFrames)) return false;
    RunFrames(1);
    return true;
}

bool GameHarness::RunUntilCarSpawned(int maxFrames) {
    // Looked up once, before any frame runs: without a `GameControl` at the time of the call it
    // fails at once, so load the game scene first.
    const GameControl* control = engine_->FindObjectOfType<GameControl>(true);
    return control != nullptr && RunUntil([&] { return control->aaPlayerSpawnPos && !control->Spawning; }, maxFrames);
}

bool GameHarness::BootIntoCity() {
    constexpr int kMostSpawnFrames = 600;
    constexpr float kAllPointsOnSeconds = 4.0f;  // the mission points switch on one by one
    // 600 frames are 10 s of game time.
    if (!BootIntoGame() || !RunUntilCarSpawned(kMostSpawnFrames)) return false;
    RunSeconds(kAllPointsOnSeconds);
    CloseIntroductionPhone();
    return true;
}

}  // namespace skarveld::testing
