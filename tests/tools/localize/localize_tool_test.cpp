/*
 * Runs the localization tool's binary as a real process and checks its exit code, its output
 * streams and the files it leaves. Run() turns argument lists into one shell script, feeds it a
 * stdin file and reads both streams back from files. The data folder carries state from one
 * command to the next, also across several Run() calls of a test. For translation, the tool talks
 * over HTTP to a scripted service on a thread of the test process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "localization/prefix.h"
#include "loopback_service.h"
#include "platform/system/files.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackService;

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Makes one shell word of the text. Single quotes keep everything literal but the quote itself,
// which closes, adds an escaped quote and reopens: it's becomes 'it'\''s'. Run() relies on this
// for nesting, as it quotes the arguments first and then the script that holds them.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// Runs the command in a fresh process. `prefix` goes before it (environment, a session wrapper);
/// `commands` are the tool's arguments, one run of the tool each, all in that one shell.
class ToolFixture : public ::testing::Test {
protected:
    ToolRun Run(const std::vector<std::vector<std::string>>& commands, const std::string& input = "",
                const std::string& prefix = "") {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the shell opens the file. Empty input still creates the file that the redirection
        // needs.
        std::ofstream(Path("stdin")) << input;
        std::string script;
        for (const auto& arguments : commands) {
            // The chain stops at the first failing command, whose exit code becomes that of the
            // run.
            if (!script.empty()) script += " && ";
            script += Quoted(SKARVELD_LOCALIZE_BINARY) + " --data-dir " + Quoted(Data().string());
            for (const std::string& argument : arguments) script += " " + Quoted(argument);
        }
        // The prefix stands outside the quoted script, so a wrapper gets sh, -c and the script as
        // its arguments. The redirections cover the wrapper and all the commands, which therefore
        // share one stdin.
        const std::string command = prefix + " sh -c " + Quoted(script) + " < " + Quoted(Path("stdin")) + " > " +
                                    Quoted(Path("out")) + " 2> " + Quoted(Path("err"));
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Files::ReadAll(Path("out")).value_or(""),
                Files::ReadAll(Path("err")).value_or("")};
    }
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    fs::path Data() const { return folder.Path() / "data"; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    /// Every byte the tool keeps in its data folder.
    std::string DataBytes() const {
        // The iterator throws if the data folder does not exist, so a command must have created it
        // first.
        std::string all;
        for (const auto& file : fs::recursive_directory_iterator(Data()))
            if (file.is_regular_file()) all += Files::ReadAll(file.path()).value_or("");
        return all;
    }

    testing::TempFolder folder;
};

const std::string kGameWords = std::string(SKARVELD_SOURCE_DIR) + "/assets/words.csv";

TEST_F(ToolFixture, HelpNamesTheCommands) {
    const ToolRun run = Run({{"--help"}});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* command : {"import", "export", "languages", "key", "options", "translate", "embed"})
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

TEST_F(ToolFixture, TheGameTableSurvivesImportAndExportUnchanged) {
    const ToolRun run = Run({{"import", kGameWords, "--offer-columns"}, {"export", Path("out.csv")}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Files::ReadAll(Path("out.csv")), Files::ReadAll(kGameWords));
    EXPECT_NE(run.out.find("Offered languages: English, Turkish"), std::string::npos) << run.out;
}

TEST_F(ToolFixture, ASpreadsheetCsvImportsLikeAPlainOne) {
    // Has a byte order mark and CRLF line ends, both gone from the export. The last hex escape
    // ends at BF because W is no hex digit.
    const std::string spreadsheet = Write("sheet.csv", "\xEF\xBB\xBFWordId;English;Turkish\r\nHELLO;Hello;Merhaba\r\n");
    const ToolRun run = Run({{"import", spreadsheet}, {"export", Path("out.csv")}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Files::ReadAll(Path("out.csv")), "WordId;English;Turkish\nHELLO;Hello;Merhaba\n");
}

TEST_F(ToolFixture, AFailedImportNamesTheLineAndKeepsTheStoredTable) {
    ASSERT_EQ(Run({{"import", kGameWords}}).exitCode, 0);
    const auto before = Files::ReadAll(Prefix::Localize(Data()));
    const std::string bad = Write("bad.csv", "WordId;English\nA;a\nB;b;extra\n");
    const ToolRun run = Run({{"import", bad}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    EXPECT_EQ(Files::ReadAll(Prefix::Localize(Data())), before);
}

TEST_F(ToolFixture, LanguagesAreCheckedAndTheNearestNameSuggested) {
    ASSERT_EQ(Run({{"languages", "--offer", "English,Polish", "--default", "polish"}}).exitCode, 0);
    const ToolRun run = Run({{"languages", "--offer", "English,Turkis"}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("did you mean Turkish?"), std::string::npos) << run.err;
    const ToolRun shown = Run({{"languages"}});
    EXPECT_NE(shown.out.find("Offered languages: English, Polish\nDefault language: Polish"), std::string::npos)
        << shown.out;
}

constexpr const char* kKey = "sk-tool-test-key-0042";

TEST_F(ToolFixture, StoringTheKeyWithoutACredentialStoreFailsClearly) {
    // With no display and a bus address that leads nowhere, a keyring on the developer's machine
    // does not come into play. The key goes in through stdin, not as an argument.
    const ToolRun run =
        Run({{"key"}}, std::string(kKey) + "\n", "env -u DISPLAY DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no credential store is reachable"), std::string::npos) << run.err;
    EXPECT_EQ((run.out + run.err).find(kKey), std::string::npos);
}

/// A dbus session with an unlocked keyring of its own, in a home folder of the test.
std::string KeyringSession(const std::string& home) {
    // The daemon reads its password from the pipe, which leaves stdin to the tool for the key. The
    // last word becomes $0 of the inner shell, so the sh -c script that Run() appends arrives as
    // "$@" and exec runs it inside the session.
    return "env HOME=" + Quoted(home) + " XDG_DATA_HOME=" + Quoted(home + "/share") +
           " XDG_RUNTIME_DIR=" + Quoted(home) + " dbus-run-session -- sh -c " +
           Quoted("printf unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; exec \"$@\"") +
           " keyring";
}

TEST_F(ToolFixture, TheKeyFromARealKeyringReachesTheServiceAndNoFile) {
    LoopbackService service([](int, const testing::SeenRequest& request) {
        return request.authorization == std::string("Bearer ") + kKey
                   ? std::pair{200, LoopbackService::AnswerWith("Merhaba")}
                   : std::pair{401, LoopbackService::ErrorWith("wrong key")};
    });
    Write("words.csv", "WordId;English;Turkish\nHELLO;Hello\n");
    fs::create_directories(Path("home"));
    // All five share one Run() because the session bus ends with it; the first command gets the
    // key from stdin.
    const ToolRun run = Run({{"key"},
                             {"key", "--check"},
                             {"import", Path("words.csv"), "--offer-columns"},
                             {"translate", "--service", service.Address()},
                             {"export", Path("out.csv")}},
                            std::string(kKey) + "\n", KeyringSession(Path("home")));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("An access key is stored."), std::string::npos);
    EXPECT_EQ(Files::ReadAll(Path("out.csv")), "WordId;English;Turkish\nHELLO;Hello;Merhaba\n");
    EXPECT_EQ((run.out + run.err + DataBytes()).find(kKey), std::string::npos);
}

TEST_F(ToolFixture, TranslateSavesWhatArrivedBeforeALaterFailure) {
    // The first request, for Turkish, succeeds and the second, for German, is refused.
    LoopbackService service([](int n, const testing::SeenRequest&) {
        return n == 0 ? std::pair{200, LoopbackService::AnswerWith("Merhaba")}
                      : std::pair{401, LoopbackService::ErrorWith("key revoked")};
    });
    Write("words.csv", "WordId;English;Turkish;German\nHELLO;Hello\n");
    ASSERT_EQ(Run({{"import", Path("words.csv"), "--offer-columns"}}).exitCode, 0);
    const ToolRun run = Run({{"translate", "--service", service.Address()}}, "",
                            "env -u DISPLAY DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("[2/2] HELLO -> German"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 of 2 words arrived"), std::string::npos) << run.err;
    ASSERT_EQ(Run({{"export", Path("out.csv")}}).exitCode, 0);
    // The word that arrived is stored although the run failed, and the German gap leaves the row
    // short.
    EXPECT_EQ(Files::ReadAll(Path("out.csv")), "WordId;English;Turkish;German\nHELLO;Hello;Merhaba\n");
}

TEST_F(ToolFixture, TranslateNeedsAServiceAddress) {
    ASSERT_EQ(Run({{"import", kGameWords, "--offer-columns"}}).exitCode, 0);
    const ToolRun run = Run({{"translate"}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no service address"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace skarveld
