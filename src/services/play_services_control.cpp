/*
 * Connects the game to the platform's sign-in, leaderboard and achievement services. Waking
 * fetches and activates the provider, and starting tries a sign-in that stays quiet on failure;
 * the button's sign-in reports its outcome in the cloud popup instead. Either success stores the
 * player's id and name and hides the sign-in button. Scores and achievements are sent only while
 * signed in.
 */
#include "services/play_services_control.h"

#include "platform/online/game_services_provider.h"
#include "platform/online/online_services.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"
#include "services/cloud_save_manager.h"

namespace skarveld {

namespace {
constexpr const char* kDefaultLevelLeaderboard = "player_level";  // the local services' board when none is set
}

void PlayServicesControl::OnAwake() {
    const std::string& configured = GetEngine().GetSettings().leaderboardId;
    leaderboardID_PlayerLevel_Android = configured.empty() ? kDefaultLevelLeaderboard : configured;
    // Must run before OnStart, whose sign-in returns at once while platform is null.
    InitializePlatform();
}

void PlayServicesControl::OnStart() { Login_GameServices(); }

void PlayServicesControl::InitializePlatform() {
    if (OnlineServices* services = OnlineServices::Of(GetEngine())) platform = &services->GameServices();
    if (platform != nullptr) platform->Activate();
}

// Also covers the null check: callers may use platform without testing it once this returns true.
bool PlayServicesControl::SignedIn() const { return platform != nullptr && platform->IsAuthenticated(); }

// Uses platform unchecked, so call it only from a sign-in callback, which exists only if there was
// a provider.
void PlayServicesControl::RecordPlayer() {
    Log::Info("[PlayServices] Android Login Success");
    playerID = platform->UserId();
    playerName = platform->UserName();
}

void PlayServicesControl::Login_GameServices() {
    if (platform == nullptr) return;
    Ref<PlayServicesControl> self = this;
    platform->Authenticate([self](SignInStatus status) {
        PlayServicesControl* live = self.Get();
        // A failed silent attempt shows nothing and leaves the sign-in button as it was, so the
        // player can still try by hand.
        if (live == nullptr || status != SignInStatus::Success) return;
        live->RecordPlayer();
        if (CloudSaveManager* cloud = live->cloudSaveManager.Get()) {
            if (Object* button = cloud->ServicesLogin_Button.Get()) button->SetActive(false);
        }
    });
}

void PlayServicesControl::Login_GameServices_Button() {
    // Tested before the provider, so an offline player is told the reason even when there is no
    // provider.
    if (!GetEngine().InternetReachable()) {
        if (CloudSaveManager* cloud = cloudSaveManager.Get())
            cloud->ShowPopup("Offline", "Internet required to sync.", true);
        return;
    }
    if (platform == nullptr) return;
    Ref<PlayServicesControl> self = this;
    platform->Authenticate([self](SignInStatus status) {
        PlayServicesControl* live = self.Get();
        if (live == nullptr) return;
        CloudSaveManager* cloud = live->cloudSaveManager.Get();
        if (status != SignInStatus::Success) {
            // The cloud panel may be absent; the sign-in result is then handled without a popup.
            if (cloud != nullptr) cloud->ShowPopup("Login Failed", "Connection could not be established", true);
            return;
        }
        // The id label needs the player as much after this sign-in as after the silent one.
        live->RecordPlayer();
        if (cloud == nullptr) return;
        cloud->ShowPopup("Login Successful", "Your account is connected", true);
        if (Object* button = cloud->ServicesLogin_Button.Get()) button->SetActive(false);
    });
}

void PlayServicesControl::SubmitScore(std::int64_t score, const std::string& androidLeaderboardId,
                                      const std::string& iosLeaderboardId) {
    (void)iosLeaderboardId;
    if (SignedIn()) platform->ReportScore(androidLeaderboardId, score);
}

void PlayServicesControl::ShowLeaderboard() {
    if (SignedIn()) {
        platform->ShowLeaderboard(leaderboardID_PlayerLevel_Android);
    } else {
        // A signed-out player gets a sign-in attempt instead. The board does not open when it
        // succeeds; the player has to ask again.
        Login_GameServices();
    }
}

void PlayServicesControl::ShowAchievementsUI() {
    if (SignedIn()) {
        platform->ShowAchievements();
    } else {
        Login_GameServices();
    }
}

void PlayServicesControl::UnlockAchievement(const std::string& achievementId) {
    // Progress is a percentage, so 100 completes the achievement in one report.
    if (SignedIn()) platform->ReportProgress(achievementId, 100.0);
}

void PlayServicesControl::IncrementAchievement(const std::string& achievementId, int stepsToAdd,
                                               float iosPercentageProgress) {
    (void)iosPercentageProgress;
    if (SignedIn()) platform->IncrementAchievement(achievementId, stepsToAdd);
}

}  // namespace skarveld
