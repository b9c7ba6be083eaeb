/*
 * Fills one shared panel with either the leaderboard or the achievements, as a single multi-line
 * string, and then shows it. The data is read at the moment of opening, so an open panel does not
 * follow later changes.
 */
#include "content/services/game_services_screens.h"

#include <fmt/format.h>

#include "localization/localize_manager.h"
#include "platform/online/local_game_services.h"
#include "platform/widgets/text.h"

namespace skarveld {

namespace {
constexpr std::size_t kShownScores = 10;  // the best ten
}

void GameServicesScreens::Open(GameServicesScreen screen, const std::string& leaderboardId) {
    // Checked before anything is written, so that the panel is not shown with a title or rows
    // missing.
    if (services == nullptr || !panel || !title || !rows) return;
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    std::string lines;
    if (screen == GameServicesScreen::Leaderboard) {
        title->SetText(words.Convert("LEADERBOARD"));
        std::vector<LocalGameServices::Score> scores = services->Leaderboard(leaderboardId);
        // The rank is the position in the returned list, so the service's order is the order
        // shown; of 12 scores, the rows end at "10.".
        for (std::size_t i = 0; i < scores.size() && i < kShownScores; ++i) {
            lines += fmt::format("{}. {}   {}\n", i + 1, scores[i].playerName, scores[i].score);
        }
        if (scores.empty()) lines = words.Convert("No scores yet.");
    } else {
        title->SetText(words.Convert("ACHIEVEMENTS"));
        for (const LocalGameServices::Achievement& achievement : services->Achievements()) {
            // An achievement's title is its word id, like every text the player reads.
            lines += fmt::format("{} {}   {}/{}\n", achievement.unlocked ? "\u2713" : "\u2022",
                                 words.Convert(achievement.title), achievement.progress, achievement.steps);
        }
    }
    rows->SetText(lines);
    panel->SetActive(true);
}

void GameServicesScreens::Close() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

}  // namespace skarveld
