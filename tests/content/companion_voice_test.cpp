/*
 * Checks the companion's spoken lines in three places: the table of texts in the source tree, the
 * WAV files in the content folder, and the voice component in the booted game scene. The table and
 * file tests walk the same grid of language, event and line, so a new language or event needs both
 * its rows and its recordings before they pass. Only the last test starts the game; the others
 * read straight from disk.
 */
#include "content/sounds/companion_voice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"
#include "platform/scene/container.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "support/game_harness.h"
#include "ui/character_voice_control.h"

namespace skarveld {
namespace {

const std::filesystem::path kContent = std::filesystem::path(SKARVELD_BINARY).parent_path() / "content";
constexpr float kShortestLine = 0.3f;  // s
constexpr float kLongestLine = 5.0f;   // s: she is brief

TEST(CompanionVoice, TheTableHasTwoLinesForEveryEventInEveryVoiceLanguage) {
    std::ifstream table(std::filesystem::path(SKARVELD_SOURCE_DIR) / "assets" / "voice_lines.tsv");
    ASSERT_TRUE(table);
    // Maps a language code and event number to the line numbers found for them.
    std::map<std::pair<std::string, int>, std::set<int>> lines;
    std::string row;
    while (std::getline(table, row)) {
        // Skips blank rows, comments and the header, which is known by its first column.
        if (row.empty() || row[0] == '#' || row.rfind("language\t", 0) == 0) continue;
        std::istringstream fields(row);
        std::string language, event, line, text;
        // The last read has no tab as its delimiter, so the text takes the rest of the row. A row
        // short of a field stops the test.
        ASSERT_TRUE(std::getline(fields, language, '\t') && std::getline(fields, event, '\t') &&
                    std::getline(fields, line, '\t') && std::getline(fields, text))
            << row;
        EXPECT_FALSE(text.empty()) << row;
        // A set would swallow a repeated line silently, so the result of the insert is what
        // reveals it.
        EXPECT_TRUE((lines[{language, std::stoi(event)}].insert(std::stoi(line)).second)) << "repeated: " << row;
    }
    std::set<int> expected;
    for (int line = 0; line < kLinesPerEvent; ++line) expected.insert(line);
    // This count must come before the loop below, whose lookups add an empty entry for each
    // missing pair. It catches unknown languages and events, which the loop never asks for.
    EXPECT_EQ(lines.size(), VoiceLanguages().size() * CharacterVoiceControl::kEventCount) << "no stray rows";
    for (const VoiceLanguage& language : VoiceLanguages()) {
        for (int event = 0; event < CharacterVoiceControl::kEventCount; ++event)
            EXPECT_EQ((lines[{std::string(language.code), event}]), expected) << language.code << " " << event;
    }
}

TEST(CompanionVoice, TheBuildSpokeEveryLineShortAndUnclipped) {
    for (const VoiceLanguage& language : VoiceLanguages()) {
        for (int event = 0; event < CharacterVoiceControl::kEventCount; ++event) {
            for (int line = 0; line < kLinesPerEvent; ++line) {
                const auto file = kContent / VoiceLineFile(language.code, event, line);
                SCOPED_TRACE(file.string());
                std::string error;
                std::optional<WavSound> sound = ReadWav(file, &error);
                ASSERT_TRUE(sound) << error;
                // Length is samples over rate: 44100 samples at 22050 per second last 2 s.
                const float seconds = static_cast<float>(sound->samples.size()) / sound->sampleRate;
                EXPECT_GT(seconds, kShortestLine);
                EXPECT_LT(seconds, kLongestLine);
                EXPECT_LT(synth::Peak(sound->samples), 0.98f);
                EXPECT_GT(synth::Peak(sound->samples), 0.1f) << "spoken, not silent";
            }
        }
    }
}

TEST(CompanionVoice, TheGameSceneBindsHerWithTheLanguagesInTheSelectionsOrder) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    Scene* scene = game.GetEngine().Scenes().ActiveScene();
    ASSERT_NE(scene, nullptr);
    std::vector<CharacterVoiceControl*> found = scene->FindAll<CharacterVoiceControl>(true);
    ASSERT_EQ(found.size(), 1u);
    CharacterVoiceControl& voice = *found.front();
    // The container must hand out the very object found in the scene, not a second one.
    EXPECT_EQ(scene->GetContainer().Resolve<CharacterVoiceControl>(), &voice) << "bound as the single instance";
    EXPECT_TRUE(voice.VoiceAudioSource);

    // The language selection maps Arabic to 0, English to 2, Russian to 7 and Turkish to 8.
    ASSERT_EQ(voice.VoiceList.size(), 9u);
    // Languages are chosen by position, so a code added in the middle of the list would shift
    // every later language to the wrong voice.
    const std::map<std::size_t, std::string> mapped{{0, "ar"}, {1, "de"}, {2, "en"}, {3, "es"}, {4, "fr"},
                                                    {5, "id"}, {6, "pt"}, {7, "ru"}, {8, "tr"}};
    for (const auto& [index, code] : mapped) EXPECT_EQ(voice.VoiceList[index].VoiceLanguageCode, code);

    // Her first line is read from the build's files.
    ASSERT_EQ(voice.VoiceList[2].Clips(0).size(), 2u);
    ClipRef line = voice.VoiceList[2].Clips(0)[1].Get();
    ASSERT_TRUE(line);
    EXPECT_GT(line->Length(), kShortestLine);
}

}  // namespace
}  // namespace skarveld
