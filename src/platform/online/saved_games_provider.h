#pragma once
/// The platform's saved games as the game sees it: named records with a payload and a description.
/// Results may arrive on any thread.

#include <functional>
#include <memory>
#include <string>

namespace skarveld {

enum class SavedGameStatus { Success, Failed };

/// An opened record.
struct SavedGameRecord {
    std::string name;
    std::string description;  ///< empty when the record has never been written
};
using SavedGameHandle = std::shared_ptr<const SavedGameRecord>;

class SavedGamesProvider {
public:
    virtual ~SavedGamesProvider() = default;

    /// Opens a record by name, creating an empty one when it does not exist yet.
    virtual void Open(const std::string& name, std::function<void(SavedGameStatus, SavedGameHandle)> onResult) = 0;
    virtual void Read(SavedGameHandle record, std::function<void(SavedGameStatus, std::string bytes)> onResult) = 0;
    virtual void Commit(SavedGameHandle record, std::string description, std::string bytes,
                        std::function<void(SavedGameStatus, SavedGameHandle)> onResult) = 0;
    virtual void Delete(SavedGameHandle record) = 0;
};

}  // namespace skarveld
