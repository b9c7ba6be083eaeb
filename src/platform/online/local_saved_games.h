#pragma once

#include <filesystem>

#include "platform/online/saved_games_provider.h"
#include "platform/online/worker_thread.h"

namespace skarveld {

/// The desktop's saved games: one file per record in a cloud folder, each written atomically, so
/// that two installations that share the folder share their records. Results come from its own thread.
class LocalSavedGames final : public SavedGamesProvider {
public:
    static constexpr const char* kRecordExtension = ".record";

    explicit LocalSavedGames(std::filesystem::path folder);

    void Open(const std::string& name, std::function<void(SavedGameStatus, SavedGameHandle)> onResult) override;
    void Read(SavedGameHandle record, std::function<void(SavedGameStatus, std::string bytes)> onResult) override;
    void Commit(SavedGameHandle record, std::string description, std::string bytes,
                std::function<void(SavedGameStatus, SavedGameHandle)> onResult) override;
    void Delete(SavedGameHandle record) override;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path RecordPath(const std::string& name) const;

private:
    std::filesystem::path folder_;
    WorkerThread worker_;
};

}  // namespace skarveld
