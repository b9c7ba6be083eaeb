// Spoiled files: the save, the cloud record, the settings and the other files of the data folder,
// and the tables of the content folder, each with bytes flipped, cut, inserted or numbers replaced.
// The game must boot to a playable city, every error it logs must name what was spoiled, and the
// player's save is never lost: an unreadable one is kept aside, and the save file on disk is always
// one the game can read.
//
// The long run takes its first seed and its count of spoilt copies per file from
// SKARVELD_SPOILED_FILES_SEED and SKARVELD_SPOILED_FILES_COUNT.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "hardening/random_player.h"
#include "platform/input/desktop.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/system/files.h"
#include "platform/system/value_file.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/cloud_save_manager.h"
#include "services/services_fixture.h"
#include "support/game_harness.h"
#include "support/log_guard.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

namespace fs = std::filesystem;

constexpr int kSaveFormatVersion = 1;    // the save file's version
constexpr int kPlaySteps = 30;           // random actions on each spoilt boot
constexpr int kBootFrames = 900;         // frames allowed for the boot
constexpr int kLongCopies = 25;          // spoilt copies per file in the long run by default
constexpr float kAnswerSeconds = 20.0f;  // s of real time for the services' threads to answer

// What the game logs for a saved item number that it does not have, before it shows item 0.
constexpr const char* kOutOfRange = "does not exist; showing";
constexpr const char* kNoSwatch = "has no swatch";

/// A file the game reads, where it lives, and the fragments of which one names it in a logged error.
struct SpoiledFile {
    const char* path;  ///< relative to its folder
    bool content;      ///< in the content folder, else in the data folder
    std::vector<std::string> named;
};

const std::vector<SpoiledFile>& SpoilableFiles() {
    static const std::vector<SpoiledFile> files = {
        {"GameData.json", false, {"GameData.json", kOutOfRange, kNoSwatch}},
        {"settings.json", false, {"settings.json"}},
        {"game_services.json", false, {"game_services.json"}},
        {"reminders.json", false, {"reminders.json"}},
        {"cloud/cloud_save.record", false, {"cloud_save", "Saved games", kOutOfRange, kNoSwatch}},
        {"cars.csv", true, {"car table", "cars.csv"}},
        {"missions.txt", true, {"mission table", "mission "}},
        {"city/road_plan.txt", true, {"road plan", "no junction", "no road from"}},
    };
    return files;
}

/// One of a few kinds of damage, one to three times: bits flipped, a cut, random bytes put in, a
/// range taken out, a line doubled, or a number swapped for an extreme one.
std::string Spoil(std::string bytes, std::mt19937_64& random) {
    auto pick = [&](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random);
    };
    static const char* kExtremes[] = {"-1",   "0",    "2147483647", "-2147483648", "99999999999",
                                      "1e39", "-0.0", "nan",        "\"\"",        "7"};
    const std::size_t damages = pick(1, 3);
    for (std::size_t d = 0; d < damages; ++d) {
        const std::size_t at = bytes.empty() ? 0 : pick(0, bytes.size() - 1);
        switch (pick(0, 5)) {
            case 0:
                for (std::size_t i = pick(1, 4); i > 0 && !bytes.empty(); --i) {
                    bytes[pick(0, bytes.size() - 1)] ^= static_cast<char>(1u << pick(0, 7));
                }
                break;
            case 1: bytes.resize(at); break;
            case 2:
                for (std::size_t i = pick(1, 16); i > 0; --i)
                    bytes.insert(bytes.begin() + at, static_cast<char>(pick(0, 255)));
                break;
            case 3: bytes.erase(at, pick(1, 64)); break;
            case 4: {
                const std::size_t start = bytes.rfind('\n', at);
                const std::size_t end = bytes.find('\n', at);
                if (start != std::string::npos && end != std::string::npos) {
                    bytes.insert(end, bytes.substr(start, end - start));
                }
                break;
            }
            default: {
                // Numbers are what tables and saves index with, so an extreme one finds unchecked indices.
                static const std::regex number(R"(-?\d+(\.\d+)?)");
                std::vector<std::pair<std::size_t, std::size_t>> found;
                for (std::sregex_iterator it(bytes.begin(), bytes.end(), number), end; it != end; ++it) {
                    found.emplace_back(static_cast<std::size_t>(it->position()),
                                       static_cast<std::size_t>(it->length()));
                }
                if (found.empty()) break;
                const auto [position, length] = found[pick(0, found.size() - 1)];
                bytes.replace(position, length, kExtremes[pick(0, std::size(kExtremes) - 1)]);
                break;
            }
        }
    }
    return bytes;
}

bool SaveReadable(const std::string& bytes) {
    std::string fault;
    return DecodeValueFile(bytes, kSaveFormatVersion, fault).has_value();
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A content folder that shows the build's own files through links, with one file replaced.
void LinkContent(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.is_directory()) {
            LinkContent(entry.path(), to / entry.path().filename());
        } else {
            fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
}

void DisableLinks(testing::GameHarness& game) {
    if (auto* input = game.GetEngine().System<InputSystem>()) {
        input->GetDesktop() = Desktop([](const std::string&) { return true; });
    }
}

class SpoiledFiles : public ::testing::Test {
protected:
    /// A played game: past the introduction, with coins and a level, uploaded to the cloud, flushed.
    static void SetUpTestSuite() {
        golden = new testing::TempFolder();
        Write(golden->Path() / "settings.json", "{\"profileName\": \"Ana\", \"offline\": false}");
        testing::GameHarness game(3, golden->Path());
        ASSERT_TRUE(game.BootIntoGame());
        DisableLinks(game);
        game.CloseIntroductionPhone();
        SaveManager::SaveValue<int>(SaveKeys::kFirstOpen, 1);
        SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, 43210);
        SaveManager::SaveValue<int>(SaveKeys::kLevel, 4);
        auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
        auto* cloud = game.GetEngine().FindObjectOfType<CloudSaveManager>(true);
        ASSERT_TRUE(ui && cloud);
        ui->OpenGarage();
        game.RunFrames(2);
        if (!game.GetEngine().Find("CloudPanel")) {
            ASSERT_TRUE(game.Tap("CloudOpen"));
        }
        ASSERT_TRUE(game.Tap("CloudUpload"));
        ASSERT_TRUE(testing::RunUntilAnswered(
            game, [&] { return fs::exists(golden->Path() / "cloud/cloud_save.record"); }, kAnswerSeconds));
        game.RunSeconds(1.0f);
        game.GetEngine().NotifyPause(true);
        game.GetEngine().NotifyPause(false);
    }
    static void TearDownTestSuite() {
        delete golden;
        golden = nullptr;
    }

    /// Boots on a copy of the played game with the file spoilt by the seed, plays a little, visits
    /// the garage and asks for the cloud's progress, and checks what must hold.
    void BootSpoiled(const SpoiledFile& file, std::uint64_t seed) {
        SCOPED_TRACE(std::string(file.path) + ", seed " + std::to_string(seed));
        testing::TempFolder root;
        const fs::path data = root.Path() / "data";
        const fs::path content = root.Path() / "content";
        fs::copy(golden->Path(), data, fs::copy_options::recursive);
        LinkContent(testing::GameHarness::BuiltContentFolder(), content);
        const fs::path target = (file.content ? content : data) / file.path;
        std::optional<std::string> good = Files::ReadAll(target);
        ASSERT_TRUE(good) << "the played game has no " << file.path;
        std::mt19937_64 random(seed);
        const std::string spoilt = Spoil(*good, random);
        fs::remove(target);
        Write(target, spoilt);

        std::vector<std::unique_ptr<testing::AllowLoggedError>> allowed;
        for (const std::string& fragment : file.named) {
            allowed.push_back(std::make_unique<testing::AllowLoggedError>(fragment));
        }
        {
            testing::GameHarness game(seed, data, nullptr, content);
            ASSERT_TRUE(game.BootIntoGame(kBootFrames)) << "no playable game";
            DisableLinks(game);
            game.CloseIntroductionPhone();
            testing::RandomPlayer player(game, seed);
            for (int step = 0; step < kPlaySteps; ++step) player.Step();
            player.ReleaseAll();
            // A tap may have restarted the game; it must come back.
            ASSERT_TRUE(game.RunUntil(
                [&] { return game.InGameScene() && game.GetEngine().FindObjectOfType<GameUiController>(true); },
                kBootFrames))
                << "the game did not come back from a restart";
            ASSERT_EQ(testing::RandomPlayer::BrokenTransform(game), "");
            AskTheCloud(game);
            EXPECT_TRUE(testing::RandomPlayer::ReturnToCity(game, 24));
            game.GetEngine().NotifyPause(true);
            game.GetEngine().NotifyPause(false);
        }
        CheckTheSaveIsKept(data, file, spoilt);
    }

    /// Opens the cloud panel in the garage, asks for the cloud's progress and takes it when offered.
    static void AskTheCloud(testing::GameHarness& game) {
        auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
        auto* cloud = game.GetEngine().FindObjectOfType<CloudSaveManager>(true);
        ASSERT_TRUE(ui && cloud) << testing::RandomPlayer::DescribeScreen(game);
        testing::RandomPlayer::ReturnToCity(game, 24);
        ui->OpenGarage();
        game.RunFrames(2);
        if (!game.GetEngine().Find("CloudPanel") && !game.Tap("CloudOpen")) return;
        if (!game.Tap("CloudDownload")) return;
        // The answer is the comparison of the two saves, or a popup that the player can close.
        auto shown = [](const Ref<Object>& object) { return object && object->ActiveInHierarchy(); };
        testing::RunUntilAnswered(
            game,
            [&] {
                return shown(cloud->ConflictPanel) || shown(cloud->CloudPanelOk_Button) ||
                       shown(cloud->HardRestart_Button);
            },
            kAnswerSeconds);
        if (game.Tap("UseCloudSave")) {
            testing::RunUntilAnswered(
                game, [&] { return shown(cloud->CloudPanelOk_Button) || shown(cloud->HardRestart_Button); },
                kAnswerSeconds);
        }
    }

    /// The save file on disk is always readable, and a save the game could not read is kept aside.
    static void CheckTheSaveIsKept(const fs::path& data, const SpoiledFile& file, const std::string& spoilt) {
        const fs::path save = data / SaveManager::SaveFileName;
        if (std::optional<std::string> now = Files::ReadAll(save)) {
            EXPECT_TRUE(SaveReadable(*now)) << "the game left a save it cannot read";
        }
        if (std::string(file.path) != SaveManager::SaveFileName || SaveReadable(spoilt)) return;
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(SaveManager::SaveFileName + ".", 0) == 0 && Files::ReadAll(entry.path()) == spoilt)
                kept = true;
        }
        EXPECT_TRUE(kept) << "the unreadable save was not kept aside";
    }

    static testing::TempFolder* golden;
};
testing::TempFolder* SpoiledFiles::golden = nullptr;

TEST_F(SpoiledFiles, EachFileOnceBootsToAPlayableCityAndKeepsTheSave) {
    const std::uint64_t seed = testing::SeedFromEnvironment("SKARVELD_SPOILED_FILES_SEED", 5150);
    for (std::size_t i = 0; i < SpoilableFiles().size() && !HasFatalFailure(); ++i)
        BootSpoiled(SpoilableFiles()[i], seed + i);
}

/// A readable save whose every number is at one extreme: indices into cars, parts, wallpapers and
/// missions all out of range at once. The game must play on it as on any other save.
TEST_F(SpoiledFiles, ASaveOfExtremeNumbersPlays) {
    const std::optional<std::string> good = Files::ReadAll(golden->Path() / SaveManager::SaveFileName);
    ASSERT_TRUE(good);
    for (const auto& [whole, fraction] : {std::pair{-1, -1.0f}, std::pair{2147483647, 3.0e38f},
                                          std::pair{-2147483647 - 1, -3.0e38f}, std::pair{99, 99.0f}}) {
        SCOPED_TRACE("every number " + std::to_string(whole));
        testing::AllowLoggedError outOfRange(kOutOfRange);
        testing::AllowLoggedError noSwatch(kNoSwatch);
        nlohmann::json save = nlohmann::json::parse(*good);
        // The keys that index something, also those that a short game has not written yet.
        for (std::string_view key :
             {SaveKeys::kSelectedCar, SaveKeys::kRealSelectedCar, SaveKeys::kLastNormalCar,
              SaveKeys::kSelectedWallpaper, SaveKeys::kSelectedLanguage, SaveKeys::kMusicPlayer, SaveKeys::kDialogue}) {
            save["int"][std::string(key)] = 0;
        }
        for (const SaveKeys::Setting& setting : SaveKeys::kSettings) save["int"][std::string(setting.key)] = 0;
        for (auto& [key, value] : save["int"].items()) value = whole;
        for (auto& [key, value] : save["float"].items()) value = fraction;
        testing::TempFolder root;
        const fs::path data = root.Path() / "data";
        fs::copy(golden->Path(), data, fs::copy_options::recursive);
        Write(data / SaveManager::SaveFileName, save.dump());
        testing::GameHarness game(11, data);
        ASSERT_TRUE(game.BootIntoGame(kBootFrames));
        DisableLinks(game);
        game.CloseIntroductionPhone();
        testing::RandomPlayer player(game, static_cast<std::uint64_t>(whole) & 0xffff);
        for (int step = 0; step < kPlaySteps; ++step) player.Step();
        player.ReleaseAll();
        ASSERT_EQ(testing::RandomPlayer::BrokenTransform(game), "");
        EXPECT_TRUE(testing::RandomPlayer::ReturnToCity(game, 24)) << testing::RandomPlayer::DescribeScreen(game);
    }
}

TEST_F(SpoiledFiles, TwoBrokenSavesInARowAreBothKept) {
    testing::TempFolder root;
    const fs::path data = root.Path() / "data";
    fs::copy(golden->Path(), data, fs::copy_options::recursive);
    const fs::path save = data / SaveManager::SaveFileName;
    testing::ExpectLoggedError unreadable("cannot be read");
    for (const char* broken : {"{\"version\": 1, \"int\": {", "not a save at all"}) {
        Write(save, broken);
        testing::GameHarness game(1, data);
        ASSERT_TRUE(game.BootIntoGame());
        SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, 5);  // the new game writes a save of its own
        game.GetEngine().NotifyPause(true);
    }
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(SaveManager::SaveFileName + ".", 0) == 0) aside.push_back(*Files::ReadAll(entry.path()));
    }
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(aside, (std::vector<std::string>{"not a save at all", "{\"version\": 1, \"int\": {"}));
    EXPECT_TRUE(SaveReadable(*Files::ReadAll(save)));
}

TEST_F(SpoiledFiles, DISABLED_ManyCopiesOfEveryFileLong) {
    const std::uint64_t first = testing::SeedFromEnvironment("SKARVELD_SPOILED_FILES_SEED", 1);
    const int copies = testing::CountFromEnvironment("SKARVELD_SPOILED_FILES_COUNT", kLongCopies);
    for (int copy = 0; copy < copies && !HasFatalFailure(); ++copy) {
        for (std::size_t i = 0; i < SpoilableFiles().size() && !HasFatalFailure(); ++i) {
            BootSpoiled(SpoilableFiles()[i], first + static_cast<std::uint64_t>(copy) * SpoilableFiles().size() + i);
        }
    }
}

}  // namespace
}  // namespace skarveld
