#include "save/save_manager.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "platform/system/files.h"
#include "platform/system/log.h"
#include "platform/system/preferences_store.h"
#include "platform/system/value_file.h"

namespace skarveld {

const std::string SaveManager::SaveFileName = "GameData.json";

namespace {

namespace fs = std::filesystem;

constexpr int kFormatVersion = 1;  // raised only when a new build could not read the old files

using Value = StoredValue;
using Values = StoredValues;

/// The store lives for the whole process, across scene loads.
struct Store {
    fs::path folder;
    PreferencesStore* legacy = nullptr;
    Values values;
    bool changed = false;         ///< A key was written or removed since the last load or flush.
    bool keepBrokenFile = false;  ///< An unreadable file could not be moved aside: it must not be replaced.
    bool warnedNoFolder = false;
    bool adoptedFile = false;  ///< The file holds a save put in place for the next load; flushes keep off it.
};

Store& TheStore() {
    static Store store;
    return store;
}

const char* TypeName(std::size_t index) {
    static constexpr const char* kNames[] = {"an int", "a float", "a text"};
    return kNames[index];
}

template <class T>
constexpr std::size_t TypeIndex() {
    if constexpr (std::same_as<T, int>) return 0;
    if constexpr (std::same_as<T, float>) return 1;
    return 2;
}

void Put(std::string_view key, Value value) {
    Store& store = TheStore();
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;  // the file, if up to date, already holds this
    } else {
        it->second = std::move(value);
    }
    store.changed = true;
}

template <class T>
T LoadFromLegacyStore(const PreferencesStore& legacy, std::string_view key) {
    if constexpr (std::same_as<T, int>) {
        return legacy.GetInt(key);
    } else if constexpr (std::same_as<T, float>) {
        return legacy.GetFloat(key);
    } else {
        return legacy.GetString(key);
    }
}

/// Moves a key held only by the older store into this one. The older store forgets it in memory now
/// and on disk at the first flush that has written it into the save file.
template <class T>
std::optional<T> Migrate(std::string_view key) {
    Store& store = TheStore();
    if (store.legacy == nullptr || !store.legacy->HasKey(key)) return std::nullopt;
    T value = LoadFromLegacyStore<T>(*store.legacy, key);
    Put(key, value);
    store.legacy->DeleteKey(key);
    return value;
}

/// Replaces the save file with the store, or removes it when the store is empty; false on failure.
bool WriteStore() {
    Store& store = TheStore();
    fs::path path = SaveManager::SaveFilePath();
    if (store.values.empty()) {
        if (Files::Remove(path)) return true;
        Log::Error("cannot remove the emptied save {}; it is tried again at the next flush", path.string());
        return false;
    }
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write below
    fs::create_directories(store.folder, ignored);
    std::string error;
    if (Files::WriteAtomic(path, EncodeValueFile(store.values, kFormatVersion), &error)) return true;
    Log::Error("cannot write the save: {}; the old file is kept and the write is tried again at the next flush", error);
    return false;
}

}  // namespace

void SaveManager::UseFolder(const std::filesystem::path& folder, PreferencesStore* legacy) {
    Store& store = TheStore();
    if (store.folder != folder) {
        // Another data folder is another player's game: nothing of the last one's may leak into it.
        store.keepBrokenFile = false;
        store.values.clear();
        store.changed = false;
    }
    store.folder = folder;
    store.legacy = legacy;
    store.warnedNoFolder = false;
}

std::filesystem::path SaveManager::SaveFilePath() {
    const Store& store = TheStore();
    return store.folder.empty() ? fs::path() : store.folder / SaveFileName;
}

template <SaveValueType T>
void SaveManager::SaveValue(std::string_view key, const T& value) {
    if constexpr (std::same_as<T, float>) {
        // JSON has no place for these, and one of them would make the whole file unreadable.
        if (!std::isfinite(value)) {
            Log::Error("the save key \"{}\" cannot hold {}; it keeps its value", key, value);
            return;
        }
    }
    Put(key, value);
}

template <SaveValueType T>
T SaveManager::Load(std::string_view key, const T& defaultValue) {
    const Values& values = TheStore().values;
    if (auto it = values.find(key); it != values.end()) {
        if (const T* held = std::get_if<T>(&it->second)) return *held;
        Log::Error("the save key \"{}\" holds {} and is read as {}; the default applies", key,
                   TypeName(it->second.index()), TypeName(TypeIndex<T>()));
        return defaultValue;
    }
    if (std::optional<T> migrated = Migrate<T>(key)) return *migrated;
    return defaultValue;
}

template <SaveValueType T>
bool SaveManager::HasKey(std::string_view key) {
    const Values& values = TheStore().values;
    if (values.find(key) != values.end()) return true;
    return Migrate<T>(key).has_value();
}

bool SaveManager::HasKey(std::string_view key) {
    const Store& store = TheStore();
    if (store.values.find(key) != store.values.end()) return true;
    return store.legacy != nullptr && store.legacy->HasKey(key);
}

template void SaveManager::SaveValue<int>(std::string_view, const int&);
template void SaveManager::SaveValue<float>(std::string_view, const float&);
template void SaveManager::SaveValue<std::string>(std::string_view, const std::string&);
template int SaveManager::Load<int>(std::string_view, const int&);
template float SaveManager::Load<float>(std::string_view, const float&);
template std::string SaveManager::Load<std::string>(std::string_view, const std::string&);
template bool SaveManager::HasKey<int>(std::string_view);
template bool SaveManager::HasKey<float>(std::string_view);
template bool SaveManager::HasKey<std::string>(std::string_view);

void SaveManager::SetInt(std::string_view key, int value) { SaveValue<int>(key, value); }
int SaveManager::GetInt(std::string_view key, int defaultValue) { return Load<int>(key, defaultValue); }
void SaveManager::SetFloat(std::string_view key, float value) { SaveValue<float>(key, value); }
float SaveManager::GetFloat(std::string_view key, float defaultValue) { return Load<float>(key, defaultValue); }
void SaveManager::SetString(std::string_view key, std::string_view value) {
    SaveValue<std::string>(key, std::string(value));
}
std::string SaveManager::GetString(std::string_view key, std::string_view defaultValue) {
    return Load<std::string>(key, std::string(defaultValue));
}

void SaveManager::SaveToDisk() {
    Store& store = TheStore();
    if (store.folder.empty()) {
        if (!store.warnedNoFolder) Log::Warning("the save store has no data folder; it is kept in memory only");
        store.warnedNoFolder = true;
        return;
    }
    if (store.adoptedFile) return;
    if (store.changed) {
        if (store.keepBrokenFile) {
            Log::Error("the unreadable save {} could not be moved aside, so it is not written over",
                       SaveFilePath().string());
            return;
        }
        if (!WriteStore()) return;
        store.changed = false;
    }
    // Only now does the save file hold every key that moved over, so the older store may let them go.
    if (store.legacy != nullptr) store.legacy->Save();
}

void SaveManager::InitCache() {
    Store& store = TheStore();
    fs::path path = SaveFilePath();
    if (path.empty() || !Files::Exists(path)) return;
    // Memory is about to be replaced, and with it any key that moved over since the last flush: the
    // older store must keep those so they can move over again.
    if (store.legacy != nullptr) store.legacy->Reload();
    std::string fault = "it cannot be opened";
    std::optional<std::string> text = Files::ReadAll(path);
    std::optional<Values> loaded = text ? DecodeValueFile(*text, kFormatVersion, fault) : std::nullopt;
    store.changed = false;
    store.adoptedFile = false;
    if (loaded) {
        store.values = std::move(*loaded);
        store.keepBrokenFile = false;
        return;
    }
    store.values.clear();
    if (std::optional<fs::path> aside = Files::MoveAside(path)) {
        Log::Error("the save {} cannot be read ({}); it is kept as {} and a new game starts", path.string(), fault,
                   aside->string());
    } else {
        store.keepBrokenFile = true;
        Log::Error("the save {} cannot be read ({}) nor moved aside; it is left as it is and a new game starts",
                   path.string(), fault);
    }
}

void SaveManager::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    store.changed = false;
    store.keepBrokenFile = false;
    store.adoptedFile = false;
    fs::path path = SaveFilePath();
    if (path.empty() || Files::Remove(path)) return;
    store.changed = true;  // the next flush removes it
    Log::Error("cannot remove the save {}; it is tried again at the next flush", path.string());
}

bool SaveManager::AdoptSaveFile(std::string_view bytes) {
    Store& store = TheStore();
    fs::path path = SaveFilePath();
    std::string fault;
    if (path.empty() || bytes.empty() || !DecodeValueFile(std::string(bytes), kFormatVersion, fault)) return false;
    std::error_code ignored;
    fs::create_directories(store.folder, ignored);
    std::string error;
    if (!Files::WriteAtomic(path, bytes, &error)) {
        Log::Error("cannot put the loaded save in place: {}; the old file is kept", error);
        return false;
    }
    store.adoptedFile = true;
    store.keepBrokenFile = false;
    return true;
}

bool SaveManager::HoldsAdoptedFile() { return TheStore().adoptedFile; }

}  // namespace skarveld
