#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"

namespace skarveld {

class CloudSaveManager;
class GameServicesProvider;

/// Signs the player in to the game services and reports the level leaderboard and achievements; while
/// the player is not signed in every report does nothing, so the game plays the same without them.
class PlayServicesControl final : public Component {
public:
    void InitializePlatform();
    /// The silent sign-in; records the player's id and name when it succeeds.
    // NOLINTNEXTLINE(readability-identifier-naming): the name every caller knows it by
    void Login_GameServices();
    /// The cloud panel's sign-in button: tells the outcome in the cloud popup.
    // NOLINTNEXTLINE(readability-identifier-naming): the name every caller knows it by
    void Login_GameServices_Button();
    /// Posts a score; the second id belongs to another platform and is not used here.
    void SubmitScore(std::int64_t score, const std::string& androidLeaderboardId, const std::string& iosLeaderboardId);
    void ShowLeaderboard();
    void ShowAchievementsUI();
    void UnlockAchievement(const std::string& achievementId);
    /// The third argument belongs to another platform and is not used here.
    void IncrementAchievement(const std::string& achievementId, int stepsToAdd, float iosPercentageProgress);

    std::string playerID;    ///< Empty until a sign-in succeeds.
    std::string playerName;  ///< Empty until a sign-in succeeds.
    Ref<CloudSaveManager> cloudSaveManager;
    std::string leaderboardID_PlayerLevel_Android;  ///< From the settings.
    std::string leaderboardID_PlayerLevel_iOS = "zq_racer_level";

private:
    void OnAwake() override;
    void OnStart() override;
    bool SignedIn() const;
    void RecordPlayer();

    GameServicesProvider* platform = nullptr;
};

}  // namespace skarveld
