// Every word the game can show has a row in the word table with a text in each offered language.
// The ids come from the running game (every localized text of its scenes, the mode table, the
// dialogues' calls, and every lookup while a player walks through the screens) and from the
// literal ids that the source hands to the lookup, which catches the screens a walk does not reach.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "hardening/random_player.h"
#include "hardening/word_check.h"
#include "localization/localize_manager.h"
#include "localization/ui_localize.h"
#include "missions/mission_modes.h"
#include "missions/race_point.h"
#include "platform/input/desktop.h"
#include "platform/input/input_system.h"
#include "platform/online/local_game_services.h"
#include "platform/online/online_services.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/widget_system.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"
#include "ui/messages_control.h"

namespace skarveld {
namespace {

constexpr std::size_t kOfferedLanguages = 17;
constexpr int kShortWalkRoutes = 30;        // routes of taps walked at most in the normal suite
constexpr std::size_t kShortWalkDepth = 3;  // taps in its longest route
constexpr int kLongWalkRoutes = 800;        // and in the long walk
constexpr std::size_t kLongWalkDepth = 6;
constexpr int kWalkFrames = 20;   // frames after each tap, for a page to open
constexpr int kReturnTries = 16;  // tries to get back to the HUD between two routes

class WordCoverage : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        game = new testing::GameHarness(7);
        ASSERT_TRUE(game->BootIntoGame());
        if (auto* input = game->GetEngine().System<InputSystem>()) {
            input->GetDesktop() = Desktop([](const std::string&) { return true; });
        }
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    static Engine& GetEngine() { return game->GetEngine(); }

    static testing::GameHarness* game;
};
testing::GameHarness* WordCoverage::game = nullptr;

/// Where a button sits, so that two buttons of one name on different screens both get tapped.
std::string PathOf(const Object& object) {
    std::string path = object.Name();
    for (const Object* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        path.insert(0, parent->Name() + "/");
    return path;
}

/// The paths of the buttons that a tap would reach now.
std::vector<std::string> ReachableButtons() {
    std::vector<std::string> paths;
    WidgetSystem& widgets = *WordCoverage::GetEngine().System<WidgetSystem>();
    widgets.RefreshLayout();
    for (Selectable* selectable : WordCoverage::GetEngine().FindObjectsOfType<Selectable>()) {
        if (!selectable->IsInteractable()) continue;
        std::optional<Vector2> centre = widgets.WindowCentreOf(selectable->GameObject());
        if (!centre || widgets.ClickTargetAt(*centre) != &selectable->GameObject()) continue;
        paths.push_back(PathOf(selectable->GameObject()));
    }
    return paths;
}

/// Taps the buttons of the route in turn; false when one of them does not show.
bool FollowRoute(const std::vector<std::string>& route) {
    for (const std::string& path : route) {
        WidgetSystem& widgets = *WordCoverage::GetEngine().System<WidgetSystem>();
        widgets.RefreshLayout();
        Selectable* target = nullptr;
        for (Selectable* selectable : WordCoverage::GetEngine().FindObjectsOfType<Selectable>()) {
            if (selectable->IsInteractable() && PathOf(selectable->GameObject()) == path) target = selectable;
        }
        if (target == nullptr) return false;
        std::optional<Vector2> centre = widgets.WindowCentreOf(target->GameObject());
        if (!centre || widgets.ClickTargetAt(*centre) != &target->GameObject()) return false;
        widgets.PointerDown(0, *centre);
        widgets.PointerUp(0, *centre);
        WordCoverage::game->RunFrames(kWalkFrames);
    }
    return true;
}

TEST_F(WordCoverage, OffersTheSeventeenLanguages) {
    EXPECT_EQ(LocalizeManager::Instance(GetEngine()).SupportedLanguages().size(), kOfferedLanguages);
}

TEST_F(WordCoverage, EveryWordOfTheScenesAndTablesIsTranslated) {
    std::set<std::string> ids;
    for (UILocalize* text : GetEngine().FindObjectsOfType<UILocalize>(true)) ids.insert(text->wordId);
    for (MessagesControl* dialogue : GetEngine().FindObjectsOfType<MessagesControl>(true)) {
        ids.insert(dialogue->NotificationText);
    }
    if (auto* services = dynamic_cast<LocalGameServices*>(&OnlineServices::Of(GetEngine())->GameServices())) {
        for (const LocalGameServices::Achievement& achievement : services->Achievements())
            ids.insert(achievement.title);
    }
    for (int mode = 0; mode < RacePoint::kModeCount; ++mode) {
        const MissionModeRules& rules = RulesOf(mode);
        if (rules.nameWord != nullptr) ids.insert(rules.nameWord);
        if (rules.descriptionWord != nullptr) ids.insert(rules.descriptionWord);
    }
    ASSERT_GT(ids.size(), 100u) << "the scenes hold far fewer localized texts than the game shows";
    EXPECT_EQ(testing::UntranslatedWords(GetEngine(), ids), "");
}

/// Walks the screens from the HUD, tapping what shows, and checks every word looked up meanwhile.
void WalkTheScreens(int maxRoutes, std::size_t maxDepth, int leastRoutes) {
    testing::GameHarness* game = WordCoverage::game;
    std::set<std::string> asked;
    LocalizeManager& words = LocalizeManager::Instance(WordCoverage::GetEngine());
    words.SetLookupObserver([&](const std::string& id) { asked.insert(id); });
    // Languages switch back and forth first, so that every shown text is looked up once.
    const SupportedLanguage current = words.CurrentLanguage();
    words.ChangeLanguage(SupportedLanguage::German);
    words.ChangeLanguage(current);
    game->CloseIntroductionPhone();

    // Breadth first: each route of taps starts again from the HUD, and every button that shows at
    // its end and was never seen before becomes a route one tap longer.
    std::set<std::string> seen;
    std::deque<std::vector<std::string>> routes{{}};
    int walked = 0;
    std::vector<std::string> last;
    while (!routes.empty() && walked < maxRoutes) {
        const std::vector<std::string> route = routes.front();
        routes.pop_front();
        std::string trail;
        ASSERT_TRUE(testing::RandomPlayer::ReturnToCity(*game, kReturnTries, &trail))
            << "stuck after the route " << fmt::format("{}", fmt::join(last, " > ")) << "\n"
            << trail << testing::RandomPlayer::DescribeScreen(*game);
        last = route;
        if (!FollowRoute(route)) continue;
        ++walked;
        if (route.size() >= maxDepth) continue;
        for (const std::string& button : ReachableButtons()) {
            if (!seen.insert(button).second) continue;
            std::vector<std::string> longer = route;
            longer.push_back(button);
            routes.push_back(std::move(longer));
        }
    }
    words.SetLookupObserver({});
    EXPECT_GE(walked, leastRoutes) << "the walk reached few screens";
    EXPECT_EQ(testing::UntranslatedWords(WordCoverage::GetEngine(), asked), "");
}

TEST_F(WordCoverage, EveryWordLookedUpOnAWalkThroughTheScreensIsTranslated) {
    WalkTheScreens(kShortWalkRoutes, kShortWalkDepth, kShortWalkRoutes);
}

TEST_F(WordCoverage, EveryWordLookedUpOnALongWalkIsTranslatedLong) {
    WalkTheScreens(kLongWalkRoutes, kLongWalkDepth, kShortWalkRoutes);
}

/// The literal ids that the source hands to the lookup, the localized texts and the garage titles.
std::set<std::string> LiteralWordIds() {
    // A literal right after a lookup or a word-id assignment, and both ids of a localized popup.
    const std::regex patterns[] = {
        std::regex(R"re(\bConvert\(\s*"((?:[^"\\]|\\.)+)")re"),
        std::regex(R"re(\bConvert\([^;"]*\?\s*"((?:[^"\\]|\\.)+)"\s*:\s*"((?:[^"\\]|\\.)+)")re"),
        std::regex(R"re(\bWord\(\s*"((?:[^"\\]|\\.)+)"\s*\))re"),
        std::regex(R"re(\bwordId\s*=\s*"((?:[^"\\]|\\.)+)")re"),
        std::regex(R"re(\bGarageTextChange\(\s*\w+\s*,\s*"((?:[^"\\]|\\.)+)")re"),
        std::regex(R"re(\bShowLocalizedPopup\(\s*"((?:[^"\\]|\\.)+)"\s*,\s*"((?:[^"\\]|\\.)+)")re"),
    };
    std::set<std::string> ids;
    const std::filesystem::path source = std::filesystem::path(SKARVELD_SOURCE_DIR) / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        for (const std::regex& pattern : patterns) {
            for (std::sregex_iterator it(content.begin(), content.end(), pattern), end; it != end; ++it) {
                for (std::size_t group = 1; group < it->size(); ++group) {
                    if ((*it)[group].matched) ids.insert((*it)[group].str());
                }
            }
        }
    }
    return ids;
}

TEST_F(WordCoverage, EveryLiteralWordIdOfTheSourceIsTranslated) {
    const std::set<std::string> ids = LiteralWordIds();
    ASSERT_GT(ids.size(), 40u) << "the scan no longer finds the source's word ids";
    EXPECT_EQ(testing::UntranslatedWords(GetEngine(), ids), "");
}

}  // namespace
}  // namespace skarveld
