/*
 * Exercises the save store through its whole life: typed values in memory, flushes to the file,
 * loads from it, and the takeover of keys from the older preferences store. SaveManager is one
 * static store shared by every test, so the fixture points it at a fresh folder and empties it
 * before each. The usual pattern is to set a value, flush, spoil the value in memory and load
 * again, so that what is read back must have come from disk. Where an error is due, an
 * ExpectLoggedError guard surrounds the calls that should log it.
 */
#include "save/save_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "save/save_fixture.h"
#include "support/log_guard.h"
#include "support/temp_folder.h"

namespace skarveld::testing {
namespace {

using SaveStore = SaveFixture;

TEST_F(SaveStore, EveryTypeReadsBackAfterAFlushAndALoad) {
    struct IntCase {
        const char* key;
        int value;
    };
    struct FloatCase {
        const char* key;
        float value;
    };
    struct TextCase {
        const char* key;
        const char* value;
    };
    // The limits of int show that nothing is narrowed or rounded on the way, and a key made of
    // digits must remain a text key.
    const IntCase ints[] = {{"ZERO", 0},
                            {"NEGATIVE", -50},
                            {"LOWEST", std::numeric_limits<int>::min()},
                            {"HIGHEST", std::numeric_limits<int>::max()},
                            {"Music Player", 1},
                            {"MUSIC PLAYER", 2},  // keys are case-sensitive
                            {"1020", 1}};
    // 0.1 has no exact binary form, and the comparison below is exact, so the file must carry
    // enough digits to give the same float back.
    const FloatCase floats[] = {
        {"TENTH", 0.1f}, {"NEGATIVE FLOAT", -3.75f}, {"TINY", 1e-30f}, {"LARGEST", std::numeric_limits<float>::max()}};
    // Quotes, a backslash and a line break need escaping in JSON; the last text needs its
    // multi-byte characters kept whole.
    const TextCase texts[] = {
        {"EMPTY", ""}, {"QUOTED", "a \"quote\", a \\ and a\nline break"}, {"WIDE", "Ünïcödé 名前 🚗"}};
    for (const auto& c : ints) SaveManager::SetInt(c.key, c.value);
    for (const auto& c : floats) SaveManager::SetFloat(c.key, c.value);
    for (const auto& c : texts) SaveManager::SetString(c.key, c.value);
    SaveManager::SaveToDisk();

    // Unflushed changes must give way to the file.
    for (const auto& c : ints) SaveManager::SetInt(c.key, 7);
    for (const auto& c : floats) SaveManager::SetFloat(c.key, 7.0f);
    for (const auto& c : texts) SaveManager::SetString(c.key, "changed");
    SaveManager::InitCache();

    for (const auto& c : ints) EXPECT_EQ(SaveManager::GetInt(c.key, 0), c.value) << c.key;
    for (const auto& c : floats) EXPECT_EQ(SaveManager::GetFloat(c.key, 0.0f), c.value) << c.key;
    for (const auto& c : texts) EXPECT_EQ(SaveManager::GetString(c.key, "default"), c.value) << c.key;
}

TEST_F(SaveStore, AMissingKeyGivesTheDefaultAndStaysMissing) {
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 7), 7);
    EXPECT_EQ(SaveManager::GetFloat("XP", 2.5f), 2.5f);
    EXPECT_EQ(SaveManager::GetString("PLATE", "none"), "none");
    EXPECT_FALSE(SaveManager::HasKey<int>("TOTAL COIN"));
    EXPECT_FALSE(SaveManager::HasKey<std::string>("PLATE"));
    EXPECT_FALSE(SaveManager::HasKey("XP"));
    // Reading with a default must not count as a change. If it stored the default, this flush
    // would create a file.
    SaveManager::SaveToDisk();
    EXPECT_FALSE(Files::Exists(SavePath()));
}

TEST_F(SaveStore, LoadingReplacesMemoryOnlyWhenAFileExists) {
    SaveManager::SetInt("EARLY", 3);
    SaveManager::InitCache();  // no file yet: memory stays
    EXPECT_EQ(SaveManager::GetInt("EARLY", 0), 3);

    SaveManager::SaveToDisk();
    SaveManager::SetInt("LATE", 4);
    // Now a file exists, so the load replaces memory as a whole: LATE was never flushed and
    // disappears instead of being merged in.
    SaveManager::InitCache();
    EXPECT_EQ(SaveManager::GetInt("EARLY", 0), 3);
    EXPECT_FALSE(SaveManager::HasKey("LATE"));
}

TEST_F(SaveStore, AnotherDataFolderStartsFromNothingAndTheFirstComesBackFromItsFile) {
    SaveManager::SetInt("TOTAL COIN", 900);
    SaveManager::SaveToDisk();
    SaveManager::SetInt("UNSAVED", 1);
    const std::filesystem::path first = SavePath().parent_path();
    TempFolder other;
    // A load without a file leaves memory as it is, so the emptiness checked below has to come
    // from UseFolder itself.
    SaveManager::UseFolder(other.Path(), nullptr);
    SaveManager::InitCache();  // no file there
    EXPECT_FALSE(SaveManager::HasKey("TOTAL COIN"));
    EXPECT_FALSE(SaveManager::HasKey("UNSAVED"));
    // Going back doesn't revive the old memory; the 900 returns through the load, from the flush
    // made before the switch.
    SaveManager::UseFolder(first, nullptr);
    SaveManager::InitCache();
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 900);
}

TEST_F(SaveStore, AFlushWritesOnlyWhatChanged) {
    SaveManager::SetInt("TOTAL COIN", 100);
    SaveManager::SaveToDisk();
    ASSERT_EQ(IntOnDisk("TOTAL COIN"), 100);

    // Another writer (a cloud load) replaces the file; flushes without changes must leave it be,
    // and so must a write of the value the store already holds.
    const std::string replaced = R"({"version": 1, "int": {"TOTAL COIN": 900}})";
    WriteBytes(SavePath(), replaced);
    SaveManager::SaveToDisk();
    // Memory holds 100 while the file says 900. Setting 100 again compares equal to memory, so no
    // flush becomes due and the foreign file stays byte for byte.
    SaveManager::SetInt("TOTAL COIN", 100);
    SaveManager::SaveToDisk();
    EXPECT_EQ(Bytes(SavePath()), replaced);

    // A real change makes the flush due again, and the store's own contents then replace the 900.
    SaveManager::SetInt("TOTAL COIN", 150);
    SaveManager::SaveToDisk();
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 150);
}

TEST_F(SaveStore, DeleteAllErasesTheGameAndLaterKeysStartANewOne) {
    SaveManager::SetInt("TOTAL COIN", 100);
    SaveManager::SetString("PLATE", "ABC");
    SaveManager::SaveToDisk();

    SaveManager::DeleteAll();
    EXPECT_FALSE(Files::Exists(SavePath()));
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 0);
    EXPECT_FALSE(SaveManager::HasKey("PLATE"));
    // An emptied store owes nothing to the disk. Were the deletion counted as a change, this flush
    // would bring back a file just erased.
    SaveManager::SaveToDisk();
    EXPECT_FALSE(Files::Exists(SavePath()));

    SaveManager::SetInt("FIRST OPEN 1", 1);
    SaveManager::SaveToDisk();
    // The load shows that the new file holds just the new key, with nothing carried over from the
    // erased game.
    SaveManager::InitCache();
    EXPECT_EQ(SaveManager::GetInt("FIRST OPEN 1", 0), 1);
    EXPECT_FALSE(SaveManager::HasKey("TOTAL COIN"));
    EXPECT_FALSE(SaveManager::HasKey("PLATE"));
}

TEST_F(SaveStore, AFailedWriteKeepsTheOldFileAndIsTriedAgain) {
    SaveManager::SetInt("TOTAL COIN", 1);
    SaveManager::SaveToDisk();
    const std::string before = Bytes(SavePath());

    // A folder where the new file would be written makes the write fail, as a full disk would.
    std::filesystem::path obstacle = SavePath();
    obstacle += ".tmp";
    // The new version is written under the .tmp name first, so a failure there happens before the
    // real file is touched.
    std::filesystem::create_directory(obstacle);
    SaveManager::SetInt("TOTAL COIN", 2);
    {
        // The guard covers just this flush; the later one, with the obstacle gone, has to succeed
        // without the message.
        ExpectLoggedError expected("cannot write the save");
        SaveManager::SaveToDisk();
    }
    EXPECT_EQ(Bytes(SavePath()), before);

    std::filesystem::remove(obstacle);
    SaveManager::SaveToDisk();  // nothing new was written, yet the store is still owed to the disk
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 2);
}

TEST_F(SaveStore, AnUnreadableFileIsMovedAsideAndANewGameStarts) {
    SaveManager::SetInt("TOTAL COIN", 4400);
    SaveManager::SetString("PLATE", "SKARVELD");
    SaveManager::SaveToDisk();
    // Bytes of a valid save, cut in half below to imitate a write that stopped midway.
    const std::string whole = Bytes(SavePath());

    struct Case {
        const char* fault;
        std::string bytes;
    };
    // Each entry breaks one rule of the format: valid JSON, an object at the top, version 1,
    // sections that are objects, values of the section's type and range, and one type per key.
    // 4294967296 is 2 to the power 32, past the int limit of 2147483647, and 1e300 is far past the
    // largest float, about 3.4e38. One bad value condemns the whole file; the rest isn't loaded in
    // part.
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"not JSON", "\x01\x02 garbage"},
        {"not an object", "[1, 2]"},
        {"no version", R"({"int": {"A": 1}})"},
        {"newer version", R"({"version": 2, "int": {"A": 1}})"},
        {"section not an object", R"({"version": 1, "int": [1]})"},
        {"text in the ints", R"({"version": 1, "int": {"A": "one"}})"},
        {"fraction in the ints", R"({"version": 1, "int": {"A": 1.5}})"},
        {"int beyond 32 bits", R"({"version": 1, "int": {"A": 4294967296}})"},
        {"float beyond range", R"({"version": 1, "float": {"A": 1e300}})"},
        {"number in the texts", R"({"version": 1, "text": {"A": 1}})"},
        {"one key with two types", R"({"version": 1, "int": {"A": 1}, "text": {"A": "x"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new folder for each case keeps the names free, so the file moved aside is .broken-1
        // every time.
        TempFolder data;
        EmptyStoreIn(data.Path());
        // Unlike a missing file, an unreadable one must clear memory: this key has to be gone
        // after the load.
        SaveManager::SetInt("EARLIER", 1);
        const std::filesystem::path file = data.Path() / SaveManager::SaveFileName;
        WriteBytes(file, c.bytes);
        {
            ExpectLoggedError expected("cannot be read");
            SaveManager::InitCache();
            // Exactly one message per load, so the fault isn't reported again on the way.
            EXPECT_EQ(expected.Matches(), 1);
        }
        std::filesystem::path aside = file;
        aside += ".broken-1";
        EXPECT_FALSE(Files::Exists(file));
        EXPECT_EQ(Bytes(aside), c.bytes);
        EXPECT_FALSE(SaveManager::HasKey("EARLIER"));

        // The new game has to be able to save under the normal name, and doing so must leave the
        // bytes moved aside untouched.
        SaveManager::SetInt("TOTAL COIN", 5);
        SaveManager::SaveToDisk();
        SaveManager::InitCache();
        EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 5);
        EXPECT_EQ(Bytes(aside), c.bytes);
    }
}

TEST_F(SaveStore, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    // Every name beside it is taken, so it has to stay where it is.
    for (int n = 1; n < 1000; ++n) WriteBytes(SavePath().string() + ".broken-" + std::to_string(n), "");
    const std::string broken = R"({"version": 1, "int": {"TOTAL COIN": "lots"}})";
    WriteBytes(SavePath(), broken);
    {
        ExpectLoggedError expected("nor moved aside");
        SaveManager::InitCache();
    }
    // Gives the store a change to flush; without it the flush would have nothing to write and the
    // refusal wouldn't be put to the test.
    SaveManager::SetInt("TOTAL COIN", 5);
    {
        ExpectLoggedError expected("is not written over");
        SaveManager::SaveToDisk();
    }
    EXPECT_EQ(Bytes(SavePath()), broken);
}

TEST_F(SaveStore, AValueThatJsonCannotHoldIsRefused) {
    SaveManager::SetFloat("XP", 2.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        // A guard for each round, so each of the three values has to log its own refusal.
        ExpectLoggedError expected("cannot hold");
        SaveManager::SetFloat("XP", bad);
    }
    SaveManager::SaveToDisk();
    SaveManager::InitCache();
    // The refused writes left the earlier 2.5 in place, in memory and so in the file.
    EXPECT_EQ(SaveManager::GetFloat("XP", 0.0f), 2.5f);
}

TEST_F(SaveStore, AKeyReadAsAnotherTypeGivesTheDefault) {
    SaveManager::SetInt("LEVEL", 3);
    {
        ExpectLoggedError expected("is read as");
        // The int 3 isn't converted to 3.0 or "3"; the caller's default comes back, and the stored
        // value survives the mismatched reads, as the int read below shows.
        EXPECT_EQ(SaveManager::GetFloat("LEVEL", 1.5f), 1.5f);
        EXPECT_EQ(SaveManager::GetString("LEVEL", "none"), "none");
    }
    EXPECT_EQ(SaveManager::GetInt("LEVEL", 0), 3);
    SaveManager::SetFloat("LEVEL", 4.0f);  // a write decides the type
    EXPECT_EQ(SaveManager::GetFloat("LEVEL", 0.0f), 4.0f);
}

// ---- keys kept by the older preferences store ----

TEST_F(SaveStore, AnOlderKeyMovesOverOnItsFirstTypedRead) {
    UseLegacy({{"int", {{"TOTAL COIN", 4400}}}, {"float", {{"XP", 12.5}}}, {"text", {{"PLATE", "ABC"}}}});

    // The default of 7 differs from the stored numbers, so it would give away a key that wasn't
    // found.
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 7), 4400);
    EXPECT_EQ(SaveManager::GetFloat("XP", 7.0f), 12.5f);
    EXPECT_EQ(SaveManager::GetString("PLATE", "default"), "ABC");
    // The second read has to be answered by the save store, as the first one took the key out of
    // the older store's memory.
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 7), 4400);
    for (const char* key : {"TOTAL COIN", "XP", "PLATE"}) {
        EXPECT_FALSE(legacy->HasKey(key)) << key;
        // Moving has two stages: the key leaves the older store's memory at the read, but its file
        // only after a flush has put the value into the save file.
        EXPECT_TRUE(LegacyOnDisk().HasKey(key)) << key << " left the disk before the save held it";
    }

    SaveManager::SaveToDisk();
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 4400);
    EXPECT_FALSE(Files::Exists(legacy->File())) << "every key moved over, so the older file goes";

    // Spoils the value in memory so that the 4400 after the load can come only from the new save
    // file.
    SaveManager::SetInt("TOTAL COIN", 0);
    SaveManager::InitCache();
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 4400);
    EXPECT_EQ(SaveManager::GetFloat("XP", 0.0f), 12.5f);
}

TEST_F(SaveStore, OnlyTheTypedPresenceTestMovesAKeyOver) {
    UseLegacy({{"int", {{"FIRST OPEN 1", 1}, {"SECOUND OPEN", 1}}}, {"text", {{"OwnerName", "Ana"}}}});

    // The untyped test finds the key in the older store but leaves it there: it doesn't know which
    // type to move it as.
    EXPECT_TRUE(SaveManager::HasKey("FIRST OPEN 1"));
    EXPECT_TRUE(legacy->HasKey("FIRST OPEN 1"));
    SaveManager::SaveToDisk();
    EXPECT_FALSE(Files::Exists(SavePath())) << "a plain presence test changed the store";

    EXPECT_TRUE(SaveManager::HasKey<int>("FIRST OPEN 1"));
    EXPECT_TRUE(SaveManager::HasKey<std::string>("OwnerName"));
    EXPECT_FALSE(legacy->HasKey("FIRST OPEN 1"));
    EXPECT_FALSE(legacy->HasKey("OwnerName"));
    SaveManager::SaveToDisk();
    EXPECT_EQ(IntOnDisk("FIRST OPEN 1"), 1);
    // A key nobody asked for stays behind and keeps the older file alive; only the moved ones are
    // taken out of it.
    EXPECT_TRUE(LegacyOnDisk().HasKey("SECOUND OPEN"));
    EXPECT_FALSE(LegacyOnDisk().HasKey("FIRST OPEN 1"));
}

TEST_F(SaveStore, TheStoreWinsOverAnOlderKeyOfTheSameName) {
    UseLegacy({{"int", {{"TOTAL COIN", 9}}}});
    SaveManager::SetInt("TOTAL COIN", 1);
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 1);
    // The store is asked first, so the older value 9 is neither returned nor moved, and it isn't
    // deleted either.
    EXPECT_TRUE(legacy->HasKey("TOTAL COIN"));
}

TEST_F(SaveStore, AMovedKeyStaysInTheOlderFileUntilTheSaveFileHoldsIt) {
    UseLegacy({{"int", {{"TOTAL COIN", 4400}}}});
    // The read moves the key in memory, which leaves the older file as the one place on disk that
    // has the coins.
    ASSERT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 4400);

    std::filesystem::path obstacle = SavePath();
    obstacle += ".tmp";
    std::filesystem::create_directory(obstacle);
    {
        ExpectLoggedError expected("cannot write the save");
        SaveManager::SaveToDisk();
    }
    EXPECT_EQ(LegacyOnDisk().GetInt("TOTAL COIN"), 4400) << "a crash now would lose the coins";

    std::filesystem::remove(obstacle);
    // The retry writes the save file and then drops the key from the older one. In the opposite
    // order, a stop between the two steps would leave the coins in neither.
    SaveManager::SaveToDisk();
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 4400);
    EXPECT_FALSE(LegacyOnDisk().HasKey("TOTAL COIN"));
}

TEST_F(SaveStore, ALoadGivesBackOlderKeysThatMovedOverSinceTheLastFlush) {
    // Puts a save file in place, because a load without one keeps memory and the moved value would
    // never be dropped.
    SaveManager::SetInt("LEVEL", 2);
    SaveManager::SaveToDisk();
    UseLegacy({{"int", {{"TOTAL COIN", 4400}}}});
    ASSERT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 4400);

    // The load drops the moved value from memory; the older store must still have it to give.
    SaveManager::InitCache();
    EXPECT_EQ(SaveManager::GetInt("LEVEL", 0), 2);
    // The key moves over a second time, and the flush that follows makes the move final.
    EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 4400);
    SaveManager::SaveToDisk();
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 4400);
}

}  // namespace
}  // namespace skarveld::testing
