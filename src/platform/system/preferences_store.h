#pragma once
/// The engine's older key-value store of int, float and text values, kept in the data folder.
///
/// Earlier versions of the game kept their state here; the save store now reads it only to move
/// those keys over. Deletions stay in memory until `Save`, so whoever migrates a key decides when
/// it may leave the disk (after the new home holds it).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace skarveld {

class PreferencesStore {
public:
    /// The store's file in the data folder.
    static constexpr std::string_view kFileName = "preferences.json";

    /// Reads the store kept in the folder. A missing file is an empty store; an unreadable one is
    /// logged, read as empty and never written over.
    explicit PreferencesStore(const std::filesystem::path& folder);

    const std::filesystem::path& File() const { return file_; }

    bool HasKey(std::string_view key) const;
    /// Typed reads: the default when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Forgets the key in memory; the file keeps it until `Save`.
    void DeleteKey(std::string_view key);

    bool HasUnsavedChanges() const { return changed_; }
    /// Writes the store to its file when it has unsaved changes (atomically; an empty store removes
    /// the file). On failure the fault is logged, the file is left whole and the changes stay pending.
    bool Save();
    /// Drops unsaved changes and reads the file again.
    void Reload();

private:
    using Value = std::variant<int, float, std::string>;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool changed_ = false;
    bool unreadable_ = false;  ///< The file could not be read; it is kept as it is.
};

}  // namespace skarveld
