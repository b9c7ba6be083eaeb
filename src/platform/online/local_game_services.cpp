/*
 * Keeps achievement progress and leaderboard scores in maps keyed by profile name and mirrors them
 * in one JSON file. The constructor loads that file, and signing in gives the profile its id.
 * Until then scores and progress are ignored; afterwards each accepted report changes the maps and
 * rewrites the whole file. Achievement definitions live in memory only, so they must be made in
 * each run before progress on them can be reported.
 */
#include "platform/online/local_game_services.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/system/files.h"
#include "platform/system/json.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
constexpr int kIdDigits = 16;  // hexadecimal digits of a new profile id

// Sixteen draws of four bits each make a 64-bit id, written in lower-case hexadecimal.
std::string NewProfileId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < kIdDigits; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}
}  // namespace

std::string LoginName() {
    // A variable that is set but empty counts as absent, so the login is asked for next.
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
    if (const char* login = getlogin(); login != nullptr && *login != '\0') return login;
    return "Player";
}

LocalGameServices::LocalGameServices(const std::filesystem::path& dataFolder, std::string profileName)
    : name_(profileName.empty() ? LoginName() : std::move(profileName)) {
    // Without a data folder file_ stays empty, which turns Load and Store into no-ops: the profile
    // then lasts only as long as this object.
    if (!dataFolder.empty()) file_ = dataFolder / kFileName;
    Load();
}

void LocalGameServices::Activate() {}

void LocalGameServices::Authenticate(std::function<void(SignInStatus)> onResult) {
    if (!signedIn_) {
        // The id is made on the first sign-in under this name and stored at once, so later runs
        // find the same one. Store writes progress only for names in ids_, so this entry must
        // exist before any progress is reported.
        if (ids_.find(name_) == ids_.end()) {
            ids_[name_] = NewProfileId();
            Store();
        }
        id_ = ids_[name_];
        signedIn_ = true;
    }
    // Runs before Authenticate returns, on the caller's thread. A repeated sign-in keeps the id
    // and reports success again.
    if (onResult) onResult(SignInStatus::Success);
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    if (!signedIn_ || leaderboardId.empty()) return;
    // try_emplace inserts the score only when the name is not on the board yet, so a negative
    // first score stands instead of losing to a default zero. With 120 stored, a report of 90
    // leaves 120.
    std::int64_t& best = boards_[leaderboardId].try_emplace(name_, score).first->second;
    best = std::max(best, score);
    Store();
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent) {
    if (!signedIn_) return;
    auto found = std::find_if(achievements_.begin(), achievements_.end(),
                              [&](const Achievement& a) { return a.id == achievementId; });
    if (found == achievements_.end()) return;  // the platform knows no such achievement
    auto& [steps, unlocked] = progress_[name_][achievementId];
    // The fraction is cut off: 50 percent of 5 steps is 2.5 and counts as 2. The maximum keeps a
    // lower report from taking steps back.
    steps = std::max(steps, static_cast<int>(percent / 100.0 * found->steps));
    // Unlocking is stored apart from the steps and is never cleared here, so a later report below
    // 100 leaves it set.
    if (percent >= 100.0) unlocked = true;
    Store();
}

void LocalGameServices::IncrementAchievement(const std::string& achievementId, int steps) {
    if (!signedIn_ || steps <= 0) return;
    auto found = std::find_if(achievements_.begin(), achievements_.end(),
                              [&](const Achievement& a) { return a.id == achievementId; });
    if (found == achievements_.end()) return;
    // The first use creates the entry with zero steps and locked.
    auto& [made, unlocked] = progress_[name_][achievementId];
    // The sum stops at the step count: 4 of 5 plus 3 gives 5, which unlocks.
    made = std::min(found->steps, made + steps);
    if (made >= found->steps) unlocked = true;
    Store();
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    if (presenter_) presenter_(GameServicesScreen::Leaderboard, leaderboardId);
}

void LocalGameServices::ShowAchievements() {
    if (presenter_) presenter_(GameServicesScreen::Achievements, std::string());
}

// Defining a known id again changes its title and step count but keeps its place in the list. At
// least one step is required, so zero or less becomes 1.
void LocalGameServices::DefineAchievement(const std::string& id, const std::string& title, int steps) {
    for (Achievement& known : achievements_) {
        if (known.id == id) {
            known.title = title;
            known.steps = std::max(1, steps);
            return;
        }
    }
    // The last two values stay at zero and false in this list; Achievements fills them in on a
    // copy.
    achievements_.push_back({id, title, std::max(1, steps), 0, false});
}

std::vector<LocalGameServices::Achievement> LocalGameServices::Achievements() const {
    std::vector<Achievement> all = achievements_;
    auto mine = progress_.find(name_);
    if (mine == progress_.end()) return all;
    for (Achievement& achievement : all) {
        auto state = mine->second.find(achievement.id);
        if (state == mine->second.end()) continue;
        // Stored steps can exceed the current definition when its step count was lowered, so they
        // are capped.
        achievement.progress = std::min(achievement.steps, state->second.first);
        achievement.unlocked = state->second.second;
        // An unlocked achievement shows as complete even if its definition grew: unlocked at 5
        // steps and now defined with 8, it reads 8 of 8.
        if (achievement.unlocked) achievement.progress = achievement.steps;
    }
    return all;
}

std::vector<LocalGameServices::Score> LocalGameServices::Leaderboard(const std::string& leaderboardId) const {
    std::vector<Score> scores;
    auto board = boards_.find(leaderboardId);
    if (board == boards_.end()) return scores;
    for (const auto& [name, score] : board->second) scores.push_back({name, score});
    // The map yields names in sorted order and the sort is stable, so equal scores stay in name
    // order.
    std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.score > b.score; });
    return scores;
}

void LocalGameServices::Load() {
    if (file_.empty()) return;
    std::optional<std::string> text = Files::ReadAll(file_);
    if (!text) return;
    std::string error;
    std::optional<Json> root = Json::Parse(*text, &error);
    if (!root || !root->IsObject()) {
        // The maps stay empty and the file is left as it is until the next Store replaces it.
        Log::Warning("Game services: {} is unreadable ({}); the profile starts afresh", file_.string(), error);
        return;
    }
    if (const Json* profiles = root->Find("profiles")) {
        for (const auto& [name, profile] : profiles->ObjectMembers()) {
            // A profile without a text id gets no entry here, so Authenticate makes it a new one.
            if (const Json* id = profile.Find("id"); id != nullptr && id->AsText() != nullptr)
                ids_[name] = *id->AsText();
            if (const Json* list = profile.Find("achievements")) {
                for (const auto& [achievement, state] : list->ObjectMembers()) {
                    const Json* steps = state.Find("steps");
                    const Json* unlocked = state.Find("unlocked");
                    // Absent or unusable members count as zero steps and locked.
                    progress_[name][achievement] = {steps != nullptr ? static_cast<int>(steps->AsInt().value_or(0)) : 0,
                                                    unlocked != nullptr && unlocked->AsBool().value_or(false)};
                }
            }
        }
    }
    if (const Json* boards = root->Find("leaderboards")) {
        for (const auto& [board, scores] : boards->ObjectMembers()) {
            for (const auto& [name, score] : scores.ObjectMembers()) boards_[board][name] = score.AsInt().value_or(0);
        }
    }
}

void LocalGameServices::Store() const {
    if (file_.empty()) return;
    Json root = Json::Object();
    Json& profiles = root["profiles"];
    // Made an object at once, so it is one even when no profile follows.
    profiles = Json::Object();
    for (const auto& [name, id] : ids_) {
        Json& profile = profiles[name];
        profile["id"] = id;
        Json& list = profile["achievements"];
        list = Json::Object();
        if (auto mine = progress_.find(name); mine != progress_.end()) {
            for (const auto& [achievement, state] : mine->second) {
                list[achievement]["steps"] = state.first;
                list[achievement]["unlocked"] = state.second;
            }
        }
    }
    Json& boards = root["leaderboards"];
    boards = Json::Object();
    for (const auto& [board, scores] : boards_) {
        Json& entries = boards[board];
        entries = Json::Object();
        for (const auto& [name, score] : scores) entries[name] = score;
    }
    std::string error;
    // A failed write is only logged. The maps keep the change, and the next Store writes
    // everything again.
    if (!Files::WriteAtomic(file_, root.Dump(2), &error)) Log::Warning("Game services: not stored: {}", error);
}

}  // namespace skarveld
