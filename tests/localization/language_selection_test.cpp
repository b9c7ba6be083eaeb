/*
 * Follows a language choice from the drop-down through LocalizeManager to the labels, the voice
 * index and the save store, and back again at the next start. A launch object owns a whole engine
 * and points the static SaveManager at a folder that outlives it, so a restart is simply a second
 * launch object over the same folder. Launch records callbacks in plain fields, while WidgetLaunch
 * uses real widgets. The GameWords tests check the built-in table that both rely on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "localization/localize_manager.h"
#include "localization/prefix.h"
#include "localization/ui_fill_dropdown.h"
#include "localization/ui_localize.h"
#include "localization/utils.h"
#include "localization/word_resources.h"
#include "platform/system/files.h"
#include "platform/system/locale.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_factory.h"
#include "platform/widgets/widget_system.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

using enum SupportedLanguage;

/// One launch of the game on the built-in words: a settings page with the language drop-down and
/// a localized "GARAGE" label, over the save store of a data folder that outlives the launch.
class Launch {
public:
    // The save folder is chosen and its cache loaded first, then words and system language are
    // set, and only then is the scene loaded. LocalizeManager reads its resources on first access,
    // so words registered later would come too late.
    explicit Launch(const std::filesystem::path& folder, std::string systemLanguage = "en") {
        SaveManager::UseFolder(folder, nullptr);
        SaveManager::InitCache();
        RegisterWordResources(engine.Assets());
        engine.Application().systemLanguage = std::move(systemLanguage);
        engine.Scenes().Register(0, "Settings", [this](Scene& scene) {
            Object& page = scene.CreateObject("Settings");
            auto& label = scene.CreateObject("GarageLabel", &page).AddComponent<UILocalize>();
            label.wordId = "GARAGE";
            // The label has no widget here. Label() reads the component's own text field, so the
            // written text can be dropped.
            label.setText = [](const std::string&) {};
            auto& dropdown = scene.CreateObject("LanguageDropdown", &page).AddComponent<UIFillDropdown>();
            dropdown.characterVoiceControl.apply = [this](int index) { voiceIndex = index; };
            dropdown.shownIndex = kLaidOutIndex;
        });
        scene = &engine.Scenes().LoadSceneNow(0);
        // Bound before the start check, so that the options and the index it shows end up in
        // widgetOptions and widgetShownIndex.
        Dropdown().BindWidget({[this](const std::vector<std::string>& options) { widgetOptions = options; },
                               [this](int index) { widgetShownIndex = index; }});
        Dropdown().GameStartLanguageCheck();  // what the UI controller's creation step does
    }
    // The store is static and would otherwise stay on this folder after the launch is gone.
    ~Launch() { SaveManager::UseFolder({}, nullptr); }

    UIFillDropdown& Dropdown() { return *scene->Find("LanguageDropdown")->GetComponent<UIFillDropdown>(); }
    const std::string& Label() { return scene->Find("GarageLabel")->GetComponent<UILocalize>()->text; }
    SupportedLanguage Language() { return LocalizeManager::Instance(engine).CurrentLanguage(); }

    // Differs from the position of English, so a start that leaves the laid-out value in place is
    // noticed.
    static constexpr int kLaidOutIndex = 5;
    // The callbacks registered in the constructor hold this object's address, so a Launch has to
    // stay where it was built.
    Engine engine;
    Scene* scene = nullptr;
    // Stays empty until a voice is applied, which tells "never applied" from index 0.
    std::optional<int> voiceIndex;
    std::vector<std::string> widgetOptions;
    std::optional<int> widgetShownIndex;
};

class LanguageSelection : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::UseFolder(folder.Path(), nullptr);
        // Starts each test without a stored pick, which the first-run tests depend on.
        SaveManager::DeleteAll();
    }
    // Runs before the folder member is destroyed, so the store has let go of the folder by then.
    void TearDown() override { SaveManager::UseFolder({}, nullptr); }
    testing::TempFolder folder;
};

TEST_F(LanguageSelection, EveryPickSurvivesARestartOfTheStore) {
    std::vector<std::string> options;
    {
        // The block ends this launch before the loop opens others on the same static store.
        Launch launch(folder.Path());
        options = launch.Dropdown().Options();
    }
    ASSERT_EQ(options.size(), 17u);
    for (int option = 0; option < static_cast<int>(options.size()); ++option) {
        // Turns the shown name back into a language, so the expectation follows the option list
        // and not a second table kept in the test.
        const SupportedLanguage picked = *LanguageNamed(options[static_cast<std::size_t>(option)]);
        {
            Launch launch(folder.Path());
            launch.Dropdown().OnValueChanged(option);
            EXPECT_EQ(launch.Language(), picked);
            EXPECT_EQ(launch.voiceIndex, UIFillDropdown::VoiceIndexOf(picked));
            SaveManager::SaveToDisk();  // the quit flush
        }
        // Starts with the system language "en", so for the other languages only the stored pick
        // can explain the result.
        Launch restarted(folder.Path());
        EXPECT_EQ(restarted.Language(), picked) << options[static_cast<std::size_t>(option)];
        EXPECT_EQ(restarted.Dropdown().SelectedLanguageValue, picked);
        EXPECT_EQ(restarted.voiceIndex, UIFillDropdown::VoiceIndexOf(picked));
        // The drop-down names the language in use rather than its laid-out position.
        EXPECT_EQ(restarted.Dropdown().shownIndex, option);
        EXPECT_EQ(restarted.widgetShownIndex, option);
    }
}

TEST_F(LanguageSelection, APickSwitchesTextsAndVoiceAtOnce) {
    Launch launch(folder.Path());
    EXPECT_EQ(launch.Label(), "GARAGE");
    // Option 9 is Russian, whose voice index is 7. The two numberings are separate, and the store
    // keeps the option position, 9.
    launch.Dropdown().OnValueChanged(9);
    EXPECT_EQ(launch.Language(), Russian);
    EXPECT_EQ(launch.Label(), "ГАРАЖ");
    EXPECT_EQ(launch.voiceIndex, 7);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedLanguage, -1), 9);
    EXPECT_EQ(launch.widgetOptions, launch.Dropdown().Options());
}

TEST_F(LanguageSelection, AFirstRunFollowsTheSystemLanguageAndStoresNothing) {
    // Languages can share a voice: Ukrainian uses 7 like Russian, and Italian uses 2 like English.
    // "pl" starts in English although Polish is among the offered languages, as does the unknown
    // code "xx".
    const struct {
        const char* system;
        SupportedLanguage language;
        int voice;
    } cases[] = {
        {"pt", Portuguese, 6}, {"zh", ChineseSimplified, 2}, {"it", Italian, 2}, {"tr", Turkish, 8},
        {"uk", Ukrainian, 7},  {"pl", English, 2},           {"xx", English, 2},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so a language stored by one launch would also spoil the next
        // case.
        Launch launch(folder.Path(), c.system);
        EXPECT_EQ(launch.Language(), c.language) << c.system;
        EXPECT_EQ(launch.voiceIndex, c.voice) << c.system;
        EXPECT_FALSE(SaveManager::HasKey(SaveKeys::kSelectedLanguage)) << c.system;
    }
}

TEST_F(LanguageSelection, StoredPositionsOutsideTheTableStartInEnglish) {
    // Valid positions are 0 to 16, so 17 is the first one past the end. The system language is
    // German to show that a bad stored value leads to English and not to the first-run rule.
    for (int stored : {17, 40, -1}) {
        SaveManager::SetInt(SaveKeys::kSelectedLanguage, stored);
        // Launch selects the folder again and reloads the cache, so the value has to be on disk by
        // then.
        SaveManager::SaveToDisk();
        Launch launch(folder.Path(), "de");
        EXPECT_EQ(launch.Language(), English) << stored;
        EXPECT_EQ(launch.voiceIndex, 2) << stored;
    }
}

TEST_F(LanguageSelection, ShowingTheLanguageInUseIsNoPick) {
    Launch launch(folder.Path(), "de");
    EXPECT_EQ(launch.Language(), German);
    EXPECT_EQ(launch.widgetOptions[static_cast<std::size_t>(*launch.widgetShownIndex)], "German");
    // Moving the drop-down to German at start must not take the path of a user's pick, or the
    // system language would be frozen into the save.
    EXPECT_FALSE(SaveManager::HasKey(SaveKeys::kSelectedLanguage));
}

TEST_F(LanguageSelection, TurkishLocaleStartsANewGameInTurkish) {
    const char* saved = std::getenv("LANG");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::optional<std::string> oldLang = saved ? std::optional<std::string>(saved) : std::nullopt;
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedMessages = std::getenv("LC_MESSAGES");
    // LC_ALL and LC_MESSAGES take precedence over LANG and would mask the value set below.
    // Checking before setenv means a failure leaves the environment untouched.
    ASSERT_TRUE(savedAll == nullptr && savedMessages == nullptr) << "the test sets LANG alone";
    setenv("LANG", "tr_TR.UTF-8", 1);
    const std::string system = Locale::SystemLanguage();  // as the game reads it at start
    // Restored before any expectation runs. A variable that was not set is removed again, since
    // unset and empty are different states.
    if (oldLang) {
        setenv("LANG", oldLang->c_str(), 1);
    } else {
        unsetenv("LANG");
    }
    Launch launch(folder.Path(), system);
    EXPECT_EQ(launch.Language(), Turkish);
    EXPECT_EQ(launch.Label(), "GARAJ");
    EXPECT_EQ(launch.voiceIndex, 8);
}

TEST(GameWords, OfferTheStartUpTableWithEveryWordInEveryLanguage) {
    Engine engine;
    RegisterWordResources(engine.Assets());
    const LocalizeManager& service = LocalizeManager::Instance(engine);
    EXPECT_EQ(service.CurrentLanguage(), English);
    // An assertion, because the loop below indexes 17 positions.
    ASSERT_EQ(service.SupportedLanguages().size(), 17u);
    // Saves hold positions, so reordering the offered languages would change what an existing save
    // means.
    for (int position = 0; position < 17; ++position)
        EXPECT_EQ(service.SupportedLanguages()[static_cast<std::size_t>(position)],
                  UIFillDropdown::LanguageAtStoredPosition(position))
            << position;
    EXPECT_EQ(service.SupportedLanguages()[11], Polish);

    const auto table = Utils::LoadDataResources<std::vector<LocalizeData>>(engine.Assets(), Prefix::LocalizeId);
    EXPECT_GE(table.size(), 30u);
    for (const LocalizeData& entry : table) {
        EXPECT_FALSE(entry.IsAnyEmpty()) << entry.WordId();
        // Seventeen words plus a match for each offered language leave no room for a duplicate or
        // an extra language.
        EXPECT_EQ(entry.wordContainer.size(), 17u) << entry.WordId();
        for (SupportedLanguage language : service.SupportedLanguages()) {
            EXPECT_TRUE(std::any_of(entry.wordContainer.begin(), entry.wordContainer.end(),
                                    [&](const Word& w) { return w.supportedLanguage == language; }))
                << entry.WordId() << " lacks " << LanguageName(language);
        }
    }
}

TEST(GameWords, SurviveExportAndImportUnchanged) {
    Engine engine;
    RegisterWordResources(engine.Assets());
    const auto table = Utils::LoadDataResources<std::vector<LocalizeData>>(engine.Assets(), Prefix::LocalizeId);
    const std::string csv = Utils::ConvertToCsv(table);
    EXPECT_EQ(Utils::ParseCsv(csv), table);
    // The export must equal the asset byte for byte, so a change to the built-in words has to be
    // made in words.csv as well.
    EXPECT_EQ(csv, Files::ReadAll(std::filesystem::path(SKARVELD_SOURCE_DIR) / "assets" / "words.csv"));
}

}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {

/// The same page built from real widgets: the components bind themselves to them.
struct WidgetLaunch {
    // Same order as in Launch, with the widget system added before the scene that creates widgets
    // is loaded.
    explicit WidgetLaunch(const std::filesystem::path& folder) {
        SaveManager::UseFolder(folder, nullptr);
        SaveManager::InitCache();
        RegisterWordResources(engine.Assets());
        widgets = &engine.AddSystem(std::make_unique<WidgetSystem>(engine, 1280, 720));
        engine.Scenes().Register(0, "Settings", [this](Scene& scene) {
            Object& canvas = Widgets::MakeCanvas(scene, "Canvas").GameObject();
            label = &Widgets::MakeText(canvas, "GarageLabel", "GARAGE");
            label->GameObject().AddComponent<UILocalize>().wordId = "GARAGE";
            // Created without options; UIFillDropdown supplies the 17 that the test counts.
            dropdown = &Widgets::MakeDropdown(canvas, "LanguageDropdown", {});
            dropdown->GameObject().AddComponent<UIFillDropdown>();
        });
        engine.Scenes().LoadSceneNow(0);
        dropdown->GameObject().GetComponent<UIFillDropdown>()->GameStartLanguageCheck();
    }
    ~WidgetLaunch() { SaveManager::UseFolder({}, nullptr); }

    Engine engine;
    WidgetSystem* widgets = nullptr;
    // Set while the scene is built and pointing into it, so valid only as long as the engine
    // lives.
    Text* label = nullptr;
    Dropdown* dropdown = nullptr;
};

TEST_F(LanguageSelection, TheWidgetsShowTheWordsAndTheLanguageInUse) {
    {
        WidgetLaunch launch(folder.Path());
        ASSERT_EQ(launch.dropdown->Options().size(), 17u);
        EXPECT_EQ(launch.label->GetText(), "GARAGE");
        launch.dropdown->SetValue(9);  // what a pick in the open list does
        EXPECT_EQ(LocalizeManager::Instance(launch.engine).CurrentLanguage(), Russian);
        EXPECT_EQ(launch.label->GetText(), "ГАРАЖ");
        // The pick has to reach the disk before this launch ends, because the next one reads it
        // from there.
        SaveManager::SaveToDisk();
    }
    WidgetLaunch restarted(folder.Path());
    EXPECT_EQ(restarted.dropdown->Value(), 9) << "the drop-down names the language in use";
    EXPECT_EQ(restarted.label->GetText(), "ГАРАЖ");
}

TEST_F(LanguageSelection, HiddenTextsCatchUpWhenShownAndArabicSentencesRunRightToLeft) {
    WidgetLaunch launch(folder.Path());
    Object& page = *launch.label->GameObject().Parent();
    Text& sentence = Widgets::MakeText(page, "Sentence", "");
    sentence.GameObject().AddComponent<UILocalize>().wordId = "CHAT 1.2";  // opens with the key "Q"
    // Hidden before the pick and shown after it, so the new text can only come from the label's
    // reactivation.
    launch.label->GameObject().SetActive(false);
    launch.dropdown->SetValue(2);  // Arabic
    launch.label->GameObject().SetActive(true);
    EXPECT_EQ(launch.label->GetText(), "المرآب") << "a text hidden during the pick shows the new language";
    ASSERT_EQ(sentence.GetText().front(), 'Q');
    // Caret 0 lies right of the end caret even though the text opens with the Latin letter Q, so
    // the direction follows the language and not the first letter.
    EXPECT_GT(sentence.CaretX(0), sentence.CaretX(sentence.Length())) << "the sentence starts at the right";
    // Back to English: the right-to-left direction must not stick to the widget.
    launch.dropdown->SetValue(0);
    EXPECT_LT(sentence.CaretX(0), sentence.CaretX(sentence.Length()));
}

}  // namespace
}  // namespace skarveld
