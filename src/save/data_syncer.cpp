#include "save/data_syncer.h"

#include <memory>

#include "platform/scene/engine.h"
#include "platform/system/preferences_store.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {
/// The older preferences store of the data folder. Like the save store it lives for the whole
/// process, so it keeps its unsaved deletions across scene loads.
PreferencesStore* LegacyStoreOf(const std::filesystem::path& folder) {
    static std::unique_ptr<PreferencesStore> store;
    if (folder.empty()) return nullptr;
    if (!store || store->File().parent_path() != folder) store = std::make_unique<PreferencesStore>(folder);
    return store.get();
}
}  // namespace

void DataSyncer::OnAwake() {
    const std::filesystem::path& folder = GetEngine().Application().dataFolder;
    SaveManager::UseFolder(folder, LegacyStoreOf(folder));
    SaveManager::InitCache();
}

void DataSyncer::OnApplicationPause(bool paused) {
    if (paused) SaveManager::SaveToDisk();
}

void DataSyncer::OnApplicationQuit() { SaveManager::SaveToDisk(); }

}  // namespace skarveld
