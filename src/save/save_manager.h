#pragma once
/// The game's one key-value save store: typed reads with defaults and writes, all in memory, with
/// a one-way migration of keys from the older preferences store and whole-file flushes to
/// GameData.json at the flush points. Keys live in save_keys.h; nothing else spells them.
///
/// Only the main thread touches the store. A key holds one value of one type (int, float or text);
/// reading it as another type is a fault that is logged and answered with the default.

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

namespace skarveld {

class PreferencesStore;

/// The value types the store keeps.
template <class T>
concept SaveValueType = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string>;

class SaveManager {
public:
    /// The save file's name in the data folder.
    static const std::string SaveFileName;

    /// Where the save file lives, and the older preferences store to migrate from (may be null). An
    /// empty folder keeps the store in memory only. The store itself is left as it is.
    static void UseFolder(const std::filesystem::path& folder, PreferencesStore* legacy);
    /// The save file's full path; empty while the store has no folder.
    static std::filesystem::path SaveFilePath();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    /// A value that is not finite cannot be saved: it is logged and the store keeps what it held.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    template <SaveValueType T>
    static void SaveValue(std::string_view key, const T& value);
    /// A typed read; a key held only by the older store moves into this one, and the caller's default
    /// plays no part. A key held by neither gives the default and stays absent.
    template <SaveValueType T>
    static T Load(std::string_view key, const T& defaultValue);
    /// Presence, migrating a key held only by the older store.
    template <SaveValueType T>
    static bool HasKey(std::string_view key);
    /// Presence in either store, changing nothing.
    static bool HasKey(std::string_view key);

    /// Flush: the in-memory store replaces the save file, only when it changed since the last load
    /// or flush; an empty store removes the file. The write is atomic and durable; a failed one is
    /// logged, leaves the old file whole and is tried again at the next flush. Keys that moved over
    /// from the older store leave it only once the save file holds them.
    static void SaveToDisk();
    /// Load: the save file replaces the in-memory store (when the file exists). A file that cannot
    /// be read is moved aside, never overwritten, and a new game starts.
    static void InitCache();
    /// Erases the saved game in memory and on disk.
    static void DeleteAll();
    /// Puts a save that came from elsewhere (a cloud copy) in place of the save file, for the next load.
    /// Until then the file is held: flushes leave it as it is, so the progress of the running game
    /// cannot overwrite it. Bytes that are not a readable save change nothing and give false.
    static bool AdoptSaveFile(std::string_view bytes);
    /// True from a successful `AdoptSaveFile` until the next `InitCache` or `DeleteAll`.
    static bool HoldsAdoptedFile();
};

}  // namespace skarveld
