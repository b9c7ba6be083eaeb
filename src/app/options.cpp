/*
 * Turns the command line into the settings of one run. The parser writes numbers and flags
 * straight into the result, while the folder, window size and screenshot path arrive as text and
 * are checked or converted afterwards. A bad option ends in exit code 2 with its reason on stderr;
 * on success `exitCode` is left untouched, so the caller must set it beforehand.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace skarveld {

std::filesystem::path DefaultDataFolder() {
    // A relative or empty XDG_DATA_HOME is passed over, so the folder does not shift with the
    // working directory while HOME is set.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "skarveld";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "skarveld";
    }
    return std::filesystem::current_path() / "skarveld-data";
}

std::optional<GameOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    GameOptions options;
    CLI::App app{"Skarveld, a night city to drive in"};
    std::string dataFolder;
    std::string window;
    std::string screenshot;
    app.add_option("--data-dir", dataFolder, "Folder for the save file and settings");
    app.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 1280x720)");
    app.add_option("--seed", options.seed, "Seed of the random source (default: a new one each run)");
    app.add_option("--frames", options.frames, "Quit after N frames of 1/60 s, as fast as possible")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "Save a PNG of the last frame");
    app.add_flag("--headless", options.headless, "Run with no window and no sound");
    app.add_flag("--quit-at-introduction", options.quitAtIntroduction,
                 "Print a line and quit once the introduction's phone is on screen");
    // CallForHelp derives from ParseError, so its handler must come first, or --help would exit
    // with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "skarveld: %s (see --help)\n", error.what());
        exitCode = 2;
        return std::nullopt;
    }
    if (!window.empty()) {
        std::smatch match;
        // Five digits a side at most keep std::stoi in range. "1280x720" gives 1280 and 720;
        // "64x64" matches too, but the minimum size below turns it down.
        static const std::regex kSize(R"((\d{2,5})x(\d{2,5}))");
        if (!std::regex_match(window, match, kSize)) {
            std::fprintf(stderr, "skarveld: --window takes WIDTHxHEIGHT, such as 1280x720, not \"%s\"\n",
                         window.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        options.windowWidth = std::stoi(match[1]);
        options.windowHeight = std::stoi(match[2]);
        if (options.windowWidth < 320 || options.windowHeight < 240) {
            std::fprintf(stderr, "skarveld: --window must be at least 320x240\n");
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (!screenshot.empty()) {
        // A headless run has no renderer to take the picture from, so the pair is refused before
        // the game starts.
        if (options.headless) {
            std::fprintf(stderr, "skarveld: --screenshot needs a window; leave out --headless\n");
            exitCode = 2;
            return std::nullopt;
        }
        options.screenshot = screenshot;
    }
    options.dataFolder = dataFolder.empty() ? DefaultDataFolder() : std::filesystem::path(dataFolder);
    return options;
}

}  // namespace skarveld
