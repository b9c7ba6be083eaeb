#include "app/game.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "app/devices.h"
#include "app/options.h"
#include "content/scenes.h"
#include "core/game_control.h"
#include "core/game_first_scene.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/system/files.h"
#include "platform/system/locale.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kFixedFrameTime = 1.0f / 60.0f;  // s, for --frames

volatile std::sig_atomic_t gQuitSignal = 0;

void OnQuitSignal(int) { gQuitSignal = 1; }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::uint64_t PickSeed(std::uint64_t asked) {
    if (asked != 0) return asked;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32u) | device();
}

/// The build's content beside the binary, found through the running executable itself.
std::filesystem::path ContentFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path() / "content";
}

/// Whether the frame just drawn shows a new game's introduction: the phone open on the companion's
/// messages, with the player's car placed and the loading overlay faded away.
bool IntroductionShown(const GameUiController& ui, const GameControl& control) {
    if (!control.aaPlayerSpawnPos || control.Spawning) return false;
    if (ui.GameLoadingAlphaValue > 0.0f) return false;
    const Object* phone = ui.PhonePanel.Get();
    const Object* messages = ui.PhoneMessagesPanel.Get();
    return phone != nullptr && phone->ActiveInHierarchy() && messages != nullptr && messages->ActiveInHierarchy();
}

/// Looks out for the introduction frame by frame. The two components are found once the game scene has
/// them: a search of every object in each frame would slow the very frames that it times.
class IntroductionWatch {
public:
    bool Shown(Engine& engine) {
        if (!ui_) ui_ = engine.FindObjectOfType<GameUiController>(true);
        if (!control_) control_ = engine.FindObjectOfType<GameControl>(true);
        return ui_ && control_ && IntroductionShown(*ui_.Get(), *control_.Get());
    }

private:
    Ref<GameUiController> ui_;
    Ref<GameControl> control_;
};

/// Runs frames until the game quits: fixed frames when counted, else real time at the target rate.
void RunFrames(Engine& engine, const GameOptions& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    IntroductionWatch introduction;
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (gQuitSignal != 0) engine.RequestQuit();
        if (options.quitAtIntroduction && frame > 0 && introduction.Shown(engine)) {
            std::puts("introduction shown");
            std::fflush(stdout);
            engine.RequestQuit();
        }
        if (engine.QuitRequested()) break;
        if (options.frames > 0) {
            engine.Tick(kFixedFrameTime);
            continue;
        }
        auto now = Clock::now();
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Tick(elapsed);
        int target = engine.Application().targetFrameRate;
        // A scene load moves on a step a frame, so its frames follow one another without a pause.
        if (target > 0 && !engine.Scenes().Loading()) {
            auto frameEnd =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(frameEnd);
        }
    }
}
}  // namespace

int RunGame(int argc, char** argv) {
    KeepMemoryFlatOverRestarts();  // before the window's drawing threads start
    int exitCode = 0;
    std::optional<GameOptions> parsed = ParseOptions(argc, argv, exitCode);
    if (!parsed) return exitCode;
    const GameOptions& options = *parsed;

    std::string folderError;
    if (!Files::EnsureWritableFolder(options.dataFolder, &folderError)) {
        std::fprintf(stderr, "skarveld: the data folder cannot be used: %s\n", folderError.c_str());
        return 1;
    }
    std::unique_ptr<Window> window;
    if (!options.headless) {
        WindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        std::string windowError;
        window = Window::Open(windowOptions, &windowError);
        if (!window) {
            std::fprintf(stderr, "skarveld: %s\n", windowError.c_str());
            return 1;
        }
    }

    EngineOptions engineOptions;
    engineOptions.seed = PickSeed(options.seed);
    engineOptions.dataFolder = options.dataFolder;
    engineOptions.contentFolder = ContentFolder(argv[0]);
    engineOptions.headless = options.headless;
    engineOptions.settings = Settings::Load(options.dataFolder / "settings.json");
    Engine engine(std::move(engineOptions));
    engine.Application().systemLanguage = Locale::SystemLanguage();
    InstallQuitSignals();
    std::unique_ptr<Devices> devices = StartDevices(engine, window.get(), options.windowWidth, options.windowHeight);
    Renderer* renderer = devices->renderer;

    RegisterGameScenes(engine);
    engine.Scenes().LoadSceneNow(kBootSceneIndex);
    RunFrames(engine, options);
    engine.NotifyQuit();
    if (renderer != nullptr && !options.screenshot.empty()) {
        std::string shotError;
        if (!renderer->Screenshot(options.screenshot.string(), &shotError)) {
            std::fprintf(stderr, "skarveld: the screenshot was not saved: %s\n", shotError.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace skarveld
