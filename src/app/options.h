#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace skarveld {

/// What the command line asks of one run.
struct GameOptions {
    std::filesystem::path dataFolder;  ///< $XDG_DATA_HOME/skarveld unless given.
    int windowWidth = 1280;
    int windowHeight = 720;
    std::uint64_t seed = 0;            ///< 0: a new seed each run.
    int frames = 0;                    ///< Above 0: quit after that many frames of 1/60 s, unthrottled.
    std::filesystem::path screenshot;  ///< A PNG of the last frame.
    bool headless = false;             ///< No window and no sound device.
    /// Prints "introduction shown" on the first frame that shows the introduction's phone with the
    /// city uncovered, then quits: how a start-up measurement sees the game become playable.
    bool quitAtIntroduction = false;
};

/// Parses the command line. On a bad option or --help it returns nothing and sets the exit code
/// (0 for --help) after printing one clear line or the help text.
std::optional<GameOptions> ParseOptions(int argc, char** argv, int& exitCode);

/// The default data folder: $XDG_DATA_HOME/skarveld, or ~/.local/share/skarveld.
std::filesystem::path DefaultDataFolder();

}  // namespace skarveld
