#pragma once
/// The game-services platform as the game sees it: sign-in, the local user, one leaderboard per id,
/// achievements by id, and the platform's two screens.

#include <cstdint>
#include <functional>
#include <string>

namespace skarveld {

enum class SignInStatus { Success, Failed, Canceled };

/// Which of the platform's own screens to open.
enum class GameServicesScreen { Leaderboard, Achievements };

class GameServicesProvider {
public:
    virtual ~GameServicesProvider() = default;

    virtual void Activate() = 0;
    /// The result arrives on the main thread.
    virtual void Authenticate(std::function<void(SignInStatus)> onResult) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string UserName() const = 0;

    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score) = 0;
    /// Progress in percent; 100 unlocks.
    virtual void ReportProgress(const std::string& achievementId, double percent) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int steps) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void ShowAchievements() = 0;
};

}  // namespace skarveld
