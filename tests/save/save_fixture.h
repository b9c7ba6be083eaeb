#pragma once
/// A save store that starts empty in a fresh data folder, and ways to put files there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/system/files.h"
#include "platform/system/preferences_store.h"
#include "save/save_manager.h"
#include "support/temp_folder.h"

namespace skarveld::testing {

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override { EmptyStoreIn(folder.Path()); }
    void TearDown() override { EmptyStoreIn({}); }

    /// Points the store at a folder without older preferences and empties it, as a new game finds it.
    static void EmptyStoreIn(const std::filesystem::path& at) {
        SaveManager::UseFolder(at, nullptr);
        SaveManager::DeleteAll();
    }

    std::filesystem::path SavePath() const { return folder.Path() / SaveManager::SaveFileName; }

    /// Writes the older store's file ({"int": {…}, "float": {…}, "text": {…}}) and migrates from it.
    void UseLegacy(const nlohmann::json& sections) {
        WriteBytes(folder.Path() / PreferencesStore::kFileName, sections.dump());
        legacy.emplace(folder.Path());
        SaveManager::UseFolder(folder.Path(), &*legacy);
    }
    /// What the older store's file holds now, read afresh.
    PreferencesStore LegacyOnDisk() const { return PreferencesStore(folder.Path()); }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Bytes(const std::filesystem::path& path) { return Files::ReadAll(path).value_or("<missing>"); }

    /// An int as the save file holds it, read without touching the store.
    std::optional<int> IntOnDisk(const std::string& key) const {
        auto text = Files::ReadAll(SavePath());
        if (!text) return std::nullopt;
        auto json = nlohmann::json::parse(*text);
        auto& ints = json.at("int");
        if (!ints.contains(key)) return std::nullopt;
        return ints.at(key).get<int>();
    }

    TempFolder folder;
    std::optional<PreferencesStore> legacy;
};

}  // namespace skarveld::testing
