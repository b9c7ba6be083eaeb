#pragma once
/// Boots the real scenes headless in a temporary data folder and runs them at fixed frame times.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "app/devices.h"
#include "platform/scene/engine.h"
#include "support/temp_folder.h"

namespace skarveld::testing {

class GameHarness {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;  // s
    static constexpr int kWindowWidth = 1280;          // px, the shape the interface is laid out for
    static constexpr int kWindowHeight = 720;

    /// Boots into the boot scene; `folder` keeps a data folder across harnesses (a restart). With a
    /// window the run draws into it as the game does; without one it is headless. `content` replaces
    /// the build's content folder (the tables the game reads at run time).
    explicit GameHarness(std::uint64_t seed = 1, const std::filesystem::path& folder = {}, Window* window = nullptr,
                         const std::filesystem::path& content = {});
    /// The build's content folder, beside the game's binary.
    static std::filesystem::path BuiltContentFolder();
    ~GameHarness();

    Engine& GetEngine() { return *engine_; }
    /// The same devices a run of the game has (headless: nothing drawn or heard).
    Devices& GetDevices() { return *devices_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    void RunFrames(int frames);
    void RunSeconds(float seconds);
    /// Runs frames until the condition holds; false when it did not within the frames given.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    /// Runs until the game scene is loaded and has run a frame; false when it never came.
    bool BootIntoGame(int maxFrames = 600);
    /// Runs until the player's car stands on its spawn point, its spawning done; false when it did not
    /// within the frames given or there is no game to spawn it.
    bool RunUntilCarSpawned(int maxFrames);
    /// Boots into the city of the data folder's game and waits until the car stands in its first spot
    /// and every mission point is switched on, the introduction's phone put away; false when the game
    /// never got there.
    bool BootIntoCity();
    bool InGameScene();
    /// A new game opens the phone on the introduction, over the HUD; this puts it away, as a player
    /// who reads on later would, so that the HUD's buttons can be reached.
    void CloseIntroductionPhone();

    // ---- the player's hands ----
    /// Taps the named widget through real hit testing, then runs a frame; false when the tap did not
    /// reach a wired handler on that very widget (hidden, covered, locked or unwired).
    bool Tap(std::string_view widgetName);
    /// Presses and releases a key through the input layer's event queue, a frame each.
    void PressKey(int sdlScancode);
    /// Queues a key going down or up; the next frame reads it, and the key stays as it was left.
    void HoldKey(int sdlScancode, bool down);
    /// Queues a finger touching or leaving the screen at a point in 0..1 of the window (top left 0).
    void HoldFinger(bool down, float x = 0.5f, float y = 0.5f);
    /// As `HoldFinger`, for one of several fingers (0, 1, ...) that touch the screen together.
    void HoldFingerNumber(int finger, bool down, float x, float y);
    /// Queues a finger that is down sliding to a point in 0..1 of the window.
    void MoveFinger(int finger, float x, float y);
    /// Queues a mouse button (an SDL button number) going down or up in the middle of the window.
    void HoldMouseButton(int sdlButton, bool down);
    /// Queues a button of a gamepad going down or up (an SDL game-controller button).
    void HoldPadButton(int sdlButton, bool down);

private:
    std::unique_ptr<TempFolder> temp_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Devices> devices_;
};

}  // namespace skarveld::testing
