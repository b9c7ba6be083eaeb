/*
 * Checks how LocalizeManager reads its resources from an engine, resolves word ids in the current
 * language and pushes changes to UILocalize texts. Resources are registered first, the service is
 * created by the first Instance call, and ChangeLanguage or Refresh then updates the texts in the
 * scene. Tests that depend on the word table's decoding run twice, once with Prepare called ahead
 * and once without, and must give the same results.
 */
#include "localization/localize_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "localization/ui_localize.h"
#include "localization_fixture.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

using enum SupportedLanguage;
using testing::Entry;

// Holds one entry per lookup case: a language missing, an id used twice, an empty text, a text
// never written, and a plain hit in GARAGE.
std::vector<LocalizeData> SampleTable() {
    return {
        Entry("TARGET", {{English, "Target"}, {Turkish, "Hedef"}}),
        Entry("TWICE", {{English, "first"}}),
        Entry("TWICE", {{English, "second"}, {German, "zweite"}}),
        Entry("BLANK", {{English, ""}, {German, ""}}),
        Entry("UNWRITTEN", {{German, std::nullopt}}),
        Entry("GARAGE", {{English, "Garage"}, {German, "Werkstatt"}}),
    };
}

TEST(LocalizeManager, WithoutResourcesEveryIdShowsItself) {
    Engine engine;
    LocalizeManager& service = LocalizeManager::Instance(engine);
    EXPECT_TRUE(service.Initialized());
    EXPECT_EQ(service.CurrentLanguage(), English);
    EXPECT_TRUE(service.SupportedLanguages().empty());
    // With no word table an unknown id is returned as its own text, so the screen still shows
    // something.
    EXPECT_EQ(service.Convert("MISSION COMPLETE"), "MISSION COMPLETE");
    // Repeated calls on one engine yield the same object, so a language change made through one
    // reference is seen through the others.
    EXPECT_EQ(&LocalizeManager::Instance(engine), &service);
}

// Each case holds whether the table was read on first access or decoded ahead on a worker thread.
class LocalizeManagerRead : public ::testing::TestWithParam<bool> {};

TEST_P(LocalizeManagerRead, ConvertFindsTheFirstEntryAndNoFallbackLanguage) {
    Engine engine;
    testing::AddWordTable(engine, SampleTable());
    // Has to come before Instance, which would otherwise read the table itself.
    if (GetParam()) LocalizeManager::Prepare(engine);
    LocalizeManager& service = LocalizeManager::Instance(engine);
    service.ChangeLanguage(German);
    const struct {
        const char* id;
        std::optional<std::string> text;
    } cases[] = {
        {"TARGET", "TARGET"},  // the entry has English and Turkish only: the id, not the English text
        {"TWICE", "TWICE"},    // the first entry counts even though only the second has German
        {"BLANK", ""},         // an empty text stays empty
        {"UNWRITTEN", std::nullopt},
        {"GARAGE", "Werkstatt"},
        {"Target", "Target"},  // ids match exactly, case included
        {"NOT THERE", "NOT THERE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(service.ConvertOptional(c.id), c.text) << c.id;
        // Convert returns a plain string, so a text that was never written becomes empty here;
        // ConvertOptional keeps the two cases apart.
        EXPECT_EQ(service.Convert(c.id), c.text.value_or("")) << c.id;
    }
}

TEST(LocalizeManager, OffersTheSelectedLanguagesInResourceOrderAndStartsInTheDefault) {
    Engine engine;
    // Basque is not selected and drops out, while the repeated English stays: the list is filtered
    // but not made unique.
    testing::AddLanguages(engine, {{English, true}, {Basque, false}, {Turkish, true}, {English, true}});
    // The default need not be among the offered languages; Polish becomes current without being
    // listed.
    testing::AddDefaultLanguage(engine, Polish);
    LocalizeManager& service = LocalizeManager::Instance(engine);
    EXPECT_EQ(service.SupportedLanguages(), (std::vector{English, Turkish, English}));
    EXPECT_EQ(service.CurrentLanguage(), Polish);
}

TEST_P(LocalizeManagerRead, AnUndecodableResourceFailsTheFirstAccessOnly) {
    Engine engine;
    testing::AddLanguages(engine, {{Turkish, true}});
    // The list is empty, so only the record's type can give the mismatch away.
    testing::AddResource(engine, "AILocalize", RecordCodec<std::vector<LanguageType>>::Encode({}));  // wrong type
    if (GetParam()) LocalizeManager::Prepare(engine);
    // With Prepare the decoding error still surfaces here, at the first Instance call, and not in
    // Prepare.
    EXPECT_THROW(LocalizeManager::Instance(engine), RecordDecodeError);
    // The second call returns a usable service that reports itself as not initialized and echoes
    // ids.
    LocalizeManager& service = LocalizeManager::Instance(engine);
    EXPECT_FALSE(service.Initialized());
    EXPECT_EQ(service.Convert("TARGET"), "TARGET");
}

INSTANTIATE_TEST_SUITE_P(LocalizeManager, LocalizeManagerRead, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DecodedAhead" : "ReadOnFirstAccess"; });

TEST(LocalizeManager, ANewEngineReadsTheResourcesAgain) {
    // The first run leaves German behind. If the service outlived its engine, the second run would
    // start in German instead of the Turkish default.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        testing::AddDefaultLanguage(engine, Turkish);
        LocalizeManager& service = LocalizeManager::Instance(engine);
        EXPECT_EQ(service.CurrentLanguage(), Turkish);
        service.ChangeLanguage(German);
    }
}

TEST(LanguageCode, CodesOfTheServiceAndAutoOutsideTheTable) {
    // Numbers without a code inside the range, such as 12, and numbers beyond either end, such as
    // 41 and -1, give "auto".
    const std::pair<int, const char*> cases[] = {{0, "en"},     {1, "tr"},     {12, "auto"}, {17, "iw"},
                                                 {38, "zh-CN"}, {39, "zh-TW"}, {41, "auto"}, {-1, "auto"}};
    for (const auto& [value, code] : cases)
        EXPECT_EQ(LanguageCode::GetLanguageCode(static_cast<SupportedLanguage>(value)), code) << value;
}

/// A scene with localized texts on an active and on an inactive panel.
class LocalizedScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the scene loads, because texts on the active panel look up their word
        // as they wake.
        testing::AddWordTable(engine, SampleTable());
        engine.Scenes().Register(0, "Texts", [this](Scene& scene) {
            Object& panel = scene.CreateObject("Panel");
            Object& hidden = scene.CreateObject("Hidden");
            hidden.SetActive(false);
            for (Object* parent : {&panel, &hidden}) {
                for (const char* id : {"GARAGE", "BLANK", "UNWRITTEN", "NOT THERE"}) {
                    auto& text = scene.CreateObject(id, parent).AddComponent<UILocalize>();
                    text.wordId = id;
                    // A marker that is neither an id nor a word, so a text nobody has touched can
                    // be recognized.
                    text.text = "laid out";
                    // Logs each write per component, which shows whether a text was left alone or
                    // rewritten with the same value.
                    text.setText = [this, &text](const std::string& shown) { writes[&text].push_back(shown); };
                }
            }
        });
        scene = &engine.Scenes().LoadSceneNow(0);
    }
    UILocalize& Text(const char* parent, const char* id) {
        // The flag lets the search reach inactive panels, which the tests need for "Hidden".
        return *scene->Find(parent, true)->Find(id)->GetComponent<UILocalize>();
    }

    Engine engine;
    Scene* scene = nullptr;
    std::map<const UILocalize*, std::vector<std::string>> writes;
};

TEST_F(LocalizedScene, ChangeLanguageUpdatesActiveTextsAtOnce) {
    LocalizeManager::Instance(engine).ChangeLanguage(German);
    EXPECT_EQ(Text("Panel", "GARAGE").text, "Werkstatt");
    EXPECT_EQ(Text("Panel", "BLANK").text, "laid out");  // an empty word keeps the laid-out text
    EXPECT_EQ(Text("Panel", "UNWRITTEN").text, "");      // a word never written clears it
    EXPECT_EQ(Text("Panel", "NOT THERE").text, "NOT THERE");
    // Covers the load as well as the language change: an empty word never reaches the widget.
    EXPECT_TRUE(writes[&Text("Panel", "BLANK")].empty());
    // The hidden panel never woke, so its texts keep what they had until they wake or are refreshed.
    EXPECT_EQ(Text("Hidden", "GARAGE").text, "laid out");
    scene->Find("Hidden", true)->SetActive(true);
    EXPECT_EQ(Text("Hidden", "GARAGE").text, "Werkstatt");
}

TEST_F(LocalizedScene, TextsOfADeactivatedPanelWaitForTheNextRefresh) {
    scene->Find("Panel")->SetActive(false);
    LocalizeManager::Instance(engine).ChangeLanguage(German);
    // The panel woke in English during the load, so it holds "Garage" and not the laid-out text.
    // The change to German passes it by while it is inactive.
    EXPECT_EQ(Text("Panel", "GARAGE").text, "Garage");
    scene->Find("Panel", true)->SetActive(true);
    LocalizeManager::Instance(engine).Refresh();
    EXPECT_EQ(Text("Panel", "GARAGE").text, "Werkstatt");
}

}  // namespace
}  // namespace skarveld
