#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/online/game_services_provider.h"

namespace skarveld {

/// The desktop's game services: one local profile (a name from the settings, else the user's login)
/// with a stable id, and its achievements and leaderboard scores, kept in a file of the data folder.
class LocalGameServices final : public GameServicesProvider {
public:
    static constexpr const char* kFileName = "game_services.json";

    struct Achievement {
        std::string id;
        std::string title;
        int steps = 1;     ///< steps to unlock; 1 for an achievement that is only unlocked
        int progress = 0;  ///< steps made so far
        bool unlocked = false;
    };
    struct Score {
        std::string playerName;
        std::int64_t score = 0;
    };
    using ScreenPresenter = std::function<void(GameServicesScreen, const std::string& leaderboardId)>;

    /// An empty profile name means the user's login.
    LocalGameServices(const std::filesystem::path& dataFolder, std::string profileName);

    void Activate() override;
    void Authenticate(std::function<void(SignInStatus)> onResult) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserId() const override { return signedIn_ ? id_ : std::string(); }
    std::string UserName() const override { return signedIn_ ? name_ : std::string(); }
    void ReportScore(const std::string& leaderboardId, std::int64_t score) override;
    void ReportProgress(const std::string& achievementId, double percent) override;
    void IncrementAchievement(const std::string& achievementId, int steps) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ShowAchievements() override;

    /// The platform's side of an achievement: what it is called and how many steps unlock it.
    void DefineAchievement(const std::string& id, const std::string& title, int steps);
    /// The screens are drawn by the game's content; without a presenter they open nothing.
    void SetScreenPresenter(ScreenPresenter presenter) { presenter_ = std::move(presenter); }

    /// The profile's achievements in the order they were defined.
    std::vector<Achievement> Achievements() const;
    /// A leaderboard, best first: each profile's best score.
    std::vector<Score> Leaderboard(const std::string& leaderboardId) const;
    const std::string& ProfileName() const { return name_; }

private:
    void Load();
    void Store() const;

    std::filesystem::path file_;
    std::string name_;
    std::string id_;
    bool signedIn_ = false;
    std::vector<Achievement> achievements_;
    std::map<std::string, std::map<std::string, std::int64_t>> boards_;            ///< board -> name -> best
    std::map<std::string, std::string> ids_;                                       ///< profile name -> id
    std::map<std::string, std::map<std::string, std::pair<int, bool>>> progress_;  ///< name -> id -> state
    ScreenPresenter presenter_;
};

/// The user's login name, or "Player" when the system tells none.
std::string LoginName();

}  // namespace skarveld
