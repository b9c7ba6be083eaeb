/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its printed
 * text and the files it leaves in its data folder. RunGame forks, redirects the child's streams
 * into temporary files, waits for the end and hands the result back as an Outcome. A run ends by
 * its own frame count, by an early failure, by its own quit, or by the SIGTERM that RunGame sends.
 * Tests that play or load settings pass a temporary folder as --data-dir and look into it only
 * after RunGame has returned, when the child is gone.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/system/files.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr std::chrono::milliseconds kIntoTheGame{60000};  // the checked build builds the city slowly
#else
constexpr std::chrono::milliseconds kIntoTheGame{6000};  // the boot scene, then the city is built
#endif

struct Outcome {
    int exitCode = -1;
    std::string errors;  ///< What the game printed on stderr.
    std::string output;  ///< And on stdout.
};

/// Starts the real game binary; `stopAfter` sends SIGTERM after that long.
Outcome RunGame(std::vector<std::string> args, std::chrono::milliseconds stopAfter = {}, bool withDisplay = true) {
    // The streams go to files rather than pipes, so a talkative game can't block on a full pipe
    // while the parent is only waiting.
    testing::TempFolder logs;
    std::string errorFile = (logs.Path() / "stderr").string();
    std::string outputFile = (logs.Path() / "stdout").string();
    pid_t child = fork();
    if (child == 0) {
        int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        // Runs in the child after the fork, so the environment of the test process keeps both
        // variables for later runs.
        if (!withDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        // execv wants a null-terminated array of mutable char pointers. They point into binary and
        // args, which live until the process image is replaced.
        std::vector<char*> argv;
        std::string binary = SKARVELD_BINARY;
        argv.push_back(binary.data());
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the stdio buffers that the child copied from the test process.
        _exit(127);
    }
    int status = 0;
    if (stopAfter.count() > 0) {
        // A game that ends before the stop is not waited for any longer.
        const auto stop = std::chrono::steady_clock::now() + stopAfter;
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() < stop) {
            // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has
            // ended. That call also reaps the child, so ended must keep the code below from
            // signalling or waiting for it again.
            ended = waitpid(child, &status, WNOHANG) == child;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ended) {
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
        }
    } else {
        waitpid(child, &status, 0);
    }
    Outcome outcome;
    // A death by signal becomes 128 plus its number, as in a shell: an unhandled SIGTERM, signal
    // 15, gives 143. An expected exit code of 0 therefore also proves that the game handled the
    // stop itself.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.errors = Files::ReadAll(errorFile).value_or("");
    outcome.output = Files::ReadAll(outputFile).value_or("");
    return outcome;
}

TEST(Process, RunsCountedFramesHeadlessAndExitsCleanly) {
    testing::TempFolder data;
    Outcome run = RunGame({"--headless", "--frames", "300", "--data-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("error"), std::string::npos) << run.errors;
}

TEST(Process, BadOptionsAndUnusableFoldersGiveOneLineAndAFailure) {
    testing::TempFolder data;
    std::string readOnly = (data.Path() / "locked").string();
    std::filesystem::create_directory(readOnly);
    // Read and enter, but no write: the folder exists and can be listed, yet no save could be
    // created in it.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string file = (data.Path() / "plain-file").string();
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--window", "wide"}, "--window"},
        {{"--frames", "-3"}, "--frames"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot"},
        {{"--headless", "--frames", "1", "--data-dir", file}, "data folder"},
    };
    // Root may write despite the permission bits, so the locked folder is a failure case for other
    // users only.
    if (geteuid() != 0) cases.push_back({{"--headless", "--frames", "1", "--data-dir", readOnly}, "data folder"});
    for (const Case& c : cases) {
        Outcome run = RunGame(c.args);
        EXPECT_NE(run.exitCode, 0) << c.says;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // Counting newlines holds the message to one finished line, with no usage text or second
        // error after it.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST(Process, WithoutADisplayTheWindowFailsInOneLineThatPointsToHeadless) {
    testing::TempFolder data;
    // The empty duration means no SIGTERM, so the game has to give up by itself. Leaving out
    // --headless makes it try to open a window.
    Outcome run = RunGame({"--frames", "1", "--data-dir", data.Path().string()}, {}, false);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("--headless"), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

TEST(Process, AMalformedSettingsFileIsNamedAndTheDefaultsApply) {
    testing::TempFolder data;
    // The closing brace is missing, so the text doesn't parse as JSON at all.
    std::ofstream(data.Path() / "settings.json") << "{\"offline\": \"sometimes\"";
    Outcome run = RunGame({"--headless", "--frames", "30", "--data-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("settings.json"), std::string::npos) << run.errors;
}

TEST(Process, SigtermIsAQuitNoticeThatFlushesTheSave) {
    testing::TempFolder data;
    // The language choice at start moves this key out of the older store, so the store has changed.
    std::ofstream(data.Path() / "preferences.json") << R"({"int": {"Selected Language": 3}, "float": {}, "text": {}})";
    // Without --frames nothing but the SIGTERM is meant to end this run, after 6 seconds or 60 in
    // the checked build.
    Outcome run = RunGame({"--headless", "--data-dir", data.Path().string()}, kIntoTheGame);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::string save = Files::ReadAll(data.Path() / "GameData.json").value_or("");
    EXPECT_NE(save.find("\"Selected Language\": 3"), std::string::npos) << save;
    std::string older = Files::ReadAll(data.Path() / "preferences.json").value_or("");
    EXPECT_EQ(older.find("Selected Language"), std::string::npos) << "moved over once the save holds it";
}

TEST(Process, ANewGameQuitsByItselfOnceItsIntroductionIsOnScreen) {
    testing::TempFolder data;
    // The safety stop would end the run without the line; only the game's own quit prints it.
    Outcome run =
        RunGame({"--headless", "--quit-at-introduction", "--data-dir", data.Path().string()}, kIntoTheGame * 3);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("introduction shown"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace skarveld
