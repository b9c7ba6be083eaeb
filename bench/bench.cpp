// Measures the game as a player's machine would run it: the autopilot drives a loop of downtown
// through the player's keys with the whole city alive, and each measure prints one `name: value`
// line. The seed is fixed, so two runs drive the same route through the same traffic.
//
//   skarveld_bench simulation        headless, as fast as it goes: simulated seconds per second of processor time
//   skarveld_bench window low|medium frames a second, draw calls and triangles in a 1280x720 window
//   skarveld_bench start             seconds from launching the game until its introduction shows
//   skarveld_bench memory            peak memory, and its growth over an hour of play and 20 restarts

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/city/city_model.h"
#include "core/game_control.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/autopilot.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20261229;
constexpr float kSimulatedDrive = 120.0f;  // s of downtown driving timed for the simulation speed
constexpr int kWindowFrames = 600;         // frames drawn for the frame rate
constexpr float kHourOfPlay = 3600.0f;     // s
constexpr int kRestarts = 20;
constexpr float kDowntownInset = 60.0f;  // m inside the district's box for the loop's corners
constexpr double kStartTimeout = 120.0;  // s that the game may take to show its first screen
constexpr int kMaxMisses = 8;            // corners in a row that the car may fail to find a route to
constexpr int kRecoveryFrames = 120;     // frames the game gets to put a lost car back on the road

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

/// The processor time that the whole process has used so far, in s. The simulation's speed is read from
/// it, not from the wall clock, so that other work on a busy machine does not slow the figure down.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The resident memory's high-water mark and present size, in MB.
double ProcMemory(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) return std::stod(line.substr(length + 1)) / 1024.0;
    }
    return 0.0;
}

void Report(const char* name, double value) { std::printf("%s: %.2f\n", name, value); }

/// The game booted and the car on the road, ready for the autopilot.
bool Boot(testing::GameHarness& game) {
    if (!game.BootIntoGame()) return false;
    GameControl* control = game.GetEngine().FindObjectOfType<GameControl>(true);
    if (control == nullptr) return false;
    if (!game.RunUntil([&] { return control->aaPlayerSpawnPos && !control->Spawning; }, 600)) return false;
    game.RunSeconds(1.0f);
    return true;
}

/// A loop round downtown's streets: its four corners on the roads, in driving order.
std::vector<Vector3> DowntownLoop(testing::GameHarness& game) {
    const RoadPlan& plan = game.GetEngine().Assets().Load<CityModel>("City/Model")->Plan();
    const NavMeshSystem* navigation = game.GetEngine().System<NavMeshSystem>();
    std::vector<Vector3> loop;
    for (const RoadPlan::District& district : plan.districts) {
        if (district.name != "Downtown") continue;
        const Vector2 a = district.min + Vector2(kDowntownInset), b = district.max - Vector2(kDowntownInset);
        for (const Vector2& corner : {a, Vector2{b.x, a.y}, b, Vector2{a.x, b.y}}) {
            const Vector2 road = testing::NearestRoadPoint(plan, corner, district.min, district.max);
            NavMeshHit hit;
            if (navigation != nullptr && navigation->SamplePosition({road.x, 0.0f, road.y}, hit, 10.0f)) {
                loop.push_back(hit.position);
            }
        }
    }
    return loop;
}

/// Drives the loop round and round for `frames` frames; calls `each` after every frame.
template <class Each>
bool DriveLoop(testing::GameHarness& game, int frames, Each&& each) {
    const std::vector<Vector3> loop = DowntownLoop(game);
    if (loop.size() < 2) {
        std::fprintf(stderr, "skarveld_bench: downtown has no loop of roads to drive\n");
        return false;
    }
    testing::Autopilot pilot(game);
    std::size_t next = 0;
    int misses = 0;
    for (int driven = 0; driven < frames;) {
        if (!pilot.PlanTo(loop[next])) {
            // Off the roads (a crash, the sea's respawn): the loop goes on from the next corner once the
            // car is back. Only a car that never returns ends the drive.
            if (++misses > kMaxMisses) {
                std::fprintf(stderr, "skarveld_bench: the car found no route back to the roads\n");
                return false;
            }
            // A car left off the roads is spawned again, as the game does for a player who is lost.
            GameControl* control = game.GetEngine().FindObjectOfType<GameControl>(true);
            if (misses > 1 && control != nullptr && control->aaPlayerSpawnPos) {
                control->SpawnPlayer(*control->aaPlayerSpawnPos);
            }
            game.RunFrames(kRecoveryFrames);
            for (int i = 0; i < kRecoveryFrames; ++i) each();
            driven += kRecoveryFrames;
            next = (next + 1) % loop.size();
            continue;
        }
        misses = 0;
        const int before = pilot.FramesDriven();
        const int leg = std::min(frames - driven, 60 * 120);
        pilot.Drive(leg);
        const int ran = std::max(1, pilot.FramesDriven() - before);
        for (int i = 0; i < ran; ++i) each();
        driven += ran;
        next = (next + 1) % loop.size();
    }
    return true;
}

int Simulation() {
    testing::GameHarness game(kSeed);
    if (!Boot(game)) return 1;
    const int frames = static_cast<int>(kSimulatedDrive / testing::GameHarness::kFrameTime);
    const double start = CpuSeconds();
    if (!DriveLoop(game, frames, [] {})) return 1;
    Report("simulation_speed", kSimulatedDrive / (CpuSeconds() - start));
    return 0;
}

int WindowRun(const std::string& quality) {
    WindowOptions options;
    options.width = testing::GameHarness::kWindowWidth;
    options.height = testing::GameHarness::kWindowHeight;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, &error);
    if (!window) {
        std::fprintf(stderr, "skarveld_bench: %s\n", error.c_str());
        return 1;
    }
    testing::TempFolder folder;
    {
        // The quality is a saved setting; write it before the game reads it.
        SaveManager::UseFolder(folder.Path(), nullptr);
        SaveManager::SetInt(SaveKeys::kQuality,
                            static_cast<int>(quality == "low" ? SaveKeys::Quality::Low : SaveKeys::Quality::Medium));
        SaveManager::SaveToDisk();
    }
    testing::GameHarness game(kSeed, folder.Path(), window.get());
    if (!Boot(game)) return 1;
    // Until the introduction has given the first car, every launch writes the first-run settings over
    // the saved ones, medium quality among them: the quality is chosen once more in the game, as a
    // player does it in the settings.
    GameUiController* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
    if (ui == nullptr) return 1;
    quality == "low" ? ui->LowQuality() : ui->MediumQuality();
    Renderer* renderer = game.GetDevices().renderer;
    if (renderer == nullptr) return 1;
    double drawCalls = 0.0, triangles = 0.0;
    const auto start = Clock::now();
    if (!DriveLoop(game, kWindowFrames, [&] {
            drawCalls += renderer->Stats().drawCalls;
            triangles += renderer->Stats().triangles;
        })) {
        return 1;
    }
    const double elapsed = Seconds(start);
    Report(("fps_" + quality).c_str(), kWindowFrames / elapsed);
    Report(("draw_calls_" + quality).c_str(), drawCalls / kWindowFrames);
    Report(("triangles_" + quality).c_str(), triangles / kWindowFrames);
    return 0;
}

/// Launches the game itself, as a player does, on a fresh data folder, and times it until the first
/// frame that shows the introduction's phone. The game says so on its standard output.
int Start() {
    testing::TempFolder folder;
    const std::string seed = std::to_string(kSeed);
    const std::string data = folder.Path().string();
    std::vector<std::string> arguments = {SKARVELD_BINARY, "--data-dir", data,
                                          "--seed",        seed,         "--quit-at-introduction"};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto launch = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, SKARVELD_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "skarveld_bench: the game did not start: %s\n", std::strerror(spawned));
        close(pipeEnds[0]);
        return 1;
    }
    std::string output;
    bool shown = false;
    while (!shown && Seconds(launch) < kStartTimeout) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the game ended without showing the introduction
        output.append(buffer, static_cast<std::size_t>(got));
        shown = output.find("introduction shown") != std::string::npos;
    }
    const double seconds = Seconds(launch);
    close(pipeEnds[0]);
    if (!shown) kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (!shown) {
        std::fprintf(stderr, "skarveld_bench: the game never showed the introduction\n");
        return 1;
    }
    Report("start_seconds", seconds);
    return 0;
}

int Memory() {
    double afterBoot = 0.0;
    {
        testing::GameHarness game(kSeed);
        if (!Boot(game)) return 1;
        afterBoot = ProcMemory("VmRSS:");
        const double warm = afterBoot;
        if (!DriveLoop(game, static_cast<int>(kHourOfPlay / testing::GameHarness::kFrameTime), [] {})) return 1;
        Report("memory_growth_hour_mb", ProcMemory("VmRSS:") - warm);
    }
    testing::TempFolder folder;
    double afterFirst = 0.0;
    for (int i = 0; i < kRestarts; ++i) {
        testing::GameHarness game(kSeed + static_cast<std::uint64_t>(i), folder.Path());
        if (!Boot(game)) {
            std::fprintf(stderr, "skarveld_bench: restart %d did not reach the road\n", i + 1);
            return 1;
        }
        if (i == 0) afterFirst = ProcMemory("VmRSS:");
        if (i == kRestarts - 1) Report("memory_growth_restarts_mb", ProcMemory("VmRSS:") - afterFirst);
    }
    Report("peak_memory_mb", ProcMemory("VmHWM:"));
    return 0;
}

}  // namespace
}  // namespace skarveld::bench

int main(int argc, char** argv) {
    using namespace skarveld::bench;
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "simulation") return Simulation();
        if (mode == "window" && argc > 2) return WindowRun(argv[2]);
        if (mode == "start") return Start();
        if (mode == "memory") return Memory();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skarveld_bench: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: skarveld_bench simulation | window low|medium | start | memory\n");
    return 2;
}
