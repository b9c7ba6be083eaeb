/*
 * Seeds the store's file with raw JSON in a temporary folder, opens a PreferencesStore on that
 * folder and compares what the store answers with what is on disk. Seeding and the final byte
 * check go through the file itself, and a second store on the same folder shows what another
 * reader would see. Each test writes the file before it constructs the store.
 */
#include "platform/system/preferences_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/system/files.h"
#include "support/log_guard.h"
#include "support/temp_folder.h"

namespace skarveld::testing {
namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    void Write(const std::string& bytes) {
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
        // store opens the file.
        std::ofstream(folder.Path() / PreferencesStore::kFileName, std::ios::binary) << bytes;
    }
    std::string OnDisk() const {
        return Files::ReadAll(folder.Path() / PreferencesStore::kFileName).value_or("<missing>");
    }

    TempFolder folder;
};

TEST_F(PreferencesStoreTest, TypedReadsGiveTheDefaultForAnotherType) {
    Write(R"({"int": {"A": 4}, "float": {"B": 0.5}, "text": {"C": "x"}})");
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("A", -1), 4);
    EXPECT_EQ(store.GetFloat("B", -1.0f), 0.5f);
    EXPECT_EQ(store.GetString("C", "none"), "x");
    // "A" exists as an int, and its 4 is not converted to 4.0.
    EXPECT_EQ(store.GetFloat("A", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("C", -1), -1);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
}

TEST_F(PreferencesStoreTest, DeletionsReachTheDiskOnlyOnSave) {
    Write(R"({"int": {"A": 4, "B": 5}})");
    PreferencesStore store(folder.Path());
    store.DeleteKey("A");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(PreferencesStore(folder.Path()).HasKey("A"));

    store.Reload();
    EXPECT_TRUE(store.HasKey("A")) << "a reload drops unsaved deletions";
    store.DeleteKey("A");
    ASSERT_TRUE(store.Save());
    PreferencesStore reread(folder.Path());
    EXPECT_FALSE(reread.HasKey("A"));
    EXPECT_EQ(reread.GetInt("B"), 5);

    // "B" is the last key left, and saving a store without keys removes the file.
    store.DeleteKey("B");
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(Files::Exists(store.File()));
}

TEST_F(PreferencesStoreTest, AnUnreadableFileGivesNothingAndIsKept) {
    const std::string broken = R"({"int": {"A": "four"}})";
    Write(broken);
    // Declared before the store, so it is in place whenever the store first reads the file.
    ExpectLoggedError expected("cannot be read");
    PreferencesStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("A"));
    // Saving reports success here, yet the unreadable bytes stay as they were.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(OnDisk(), broken);
}

}  // namespace
}  // namespace skarveld::testing
