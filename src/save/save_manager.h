#pragma once
/// The game's one key-value save store: typed reads with defaults and writes, all in memory, with
/// a one-way migration of keys from the older preferences store and whole-file flushes to
/// GameData.json at the flush points. Keys live in save_keys.h; nothing else spells them.

#include <filesystem>
#include <string>

namespace skarveld {

class PreferencesStore;

class SaveManager {
public:
    /// The save file's name in the data folder.
    static const std::string SaveFileName;

    /// Where the save file lives, and the older preferences store to migrate from (may be null).
    static void UseFolder(const std::filesystem::path& folder, PreferencesStore* legacy);

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    template <class T>
    static void SaveValue(const std::string& key, const T& value);
    /// A typed read; a key held only by the older store moves into this one.
    template <class T>
    static T Load(const std::string& key, const T& defaultValue);
    /// Presence, migrating a key held only by the older store.
    template <class T>
    static bool HasKey(const std::string& key);
    /// Presence in either store, changing nothing.
    static bool HasKey(const std::string& key);

    /// Flush: the in-memory store replaces the save file (only when it changed).
    static void SaveToDisk();
    /// Load: the save file replaces the in-memory store (when the file exists).
    static void InitCache();
    /// Erases the saved game in memory and on disk.
    static void DeleteAll();
};

}  // namespace skarveld
