/*
 * Pins the exact text of the save keys and the consistency of the tables they are built from.
 * Existing saves are looked up by these strings, so a changed spelling, space or number would make
 * a stored value unfindable. The first test compares built keys with literal text; the other two
 * walk the tables in SaveKeys and look for duplicates and values out of range.
 */
#include "save/save_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace skarveld {
namespace {

TEST(SaveKeys, BuiltKeysHaveTheirStoredForm) {
    struct Case {
        std::string built;
        const char* stored;
    };
    // Numbers are appended as plain digits with no separator or padding: PaintOrSkin(5) is "PAINT
    // 0 - SKIN 1" followed by 5, and Bought for wheel 30 of car 12 ends in 1230. Odd spellings
    // such as BUYED are part of the stored form and have to stay.
    const Case cases[] = {
        {SaveKeys::CarStatus(3), "CAR STATUS 3"},
        {SaveKeys::CarStatus(12), "CAR STATUS 12"},
        {SaveKeys::MissionResult(7), "7"},
        {SaveKeys::MissionResult(1020), "1020"},
        {SaveKeys::EarnCar(0), "EARN CAR0"},
        {SaveKeys::Paint(0), "PAINT0"},
        {SaveKeys::PaintOrSkin(5), "PAINT 0 - SKIN 15"},
        {SaveKeys::WheelPaint(2), "WHEEL PAINT2"},
        {SaveKeys::SpoilerPaint(14), "SPOILER PAINT14"},
        {SaveKeys::SpeedLevel(9), "CAR SPEED LEVEL9"},
        {SaveKeys::EcuLevel(10), "CAR ECU LEVEL10"},
        {SaveKeys::Bought(SaveKeys::kWheel, 12, 30), "BUYED WHEEL1230"},
        {SaveKeys::Bought(SaveKeys::kPaint, 1, 12), "BUYED PAINT112"},
        {SaveKeys::Bought(SaveKeys::kPaint, 11, 2), "BUYED PAINT112"},
        {SaveKeys::PassLock(SaveKeys::kSmoke, 10), "PASS LOCK SMOKE10"},
        {SaveKeys::Wallpaper(13), "WALLPAPER13"},
        {SaveKeys::GamePassFree(1), "GAME PASS - FREE1"},
        {SaveKeys::GamePassGold(24), "GAME PASS - GOLD24"},
        {SaveKeys::DialogueIsComplete(4), "DIALOGUE IS COMPLETE4"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.stored);
}

TEST(SaveKeys, SettingsTableIsConsistent) {
    std::set<std::string_view> keys;
    for (const SaveKeys::Setting& setting : SaveKeys::kSettings) {
        SCOPED_TRACE(std::string(setting.key));
        EXPECT_TRUE(keys.insert(setting.key).second) << "listed twice";
        EXPECT_GE(setting.optionCount, 2);
        // The first-run value is an option index: with 3 options it may be at most 2. The lower
        // bound, kNoFirstRunValue, marks a setting without one.
        EXPECT_LT(setting.firstRunValue, setting.optionCount);
        EXPECT_GE(setting.firstRunValue, SaveKeys::kNoFirstRunValue);
    }
}

TEST(SaveKeys, PerCarPartsDoNotShareALiteral) {
    std::set<std::string_view> literals;
    // insert reports false for a literal already in the set. Two parts with the same literal would
    // build the same key for the same car and overwrite each other's value.
    for (std::string_view part : SaveKeys::kCustomizationParts) EXPECT_TRUE(literals.insert(part).second) << part;
    for (std::string_view part : SaveKeys::kPerformanceParts) EXPECT_TRUE(literals.insert(part).second) << part;
    // These loops must come after the two above, which fill the set: an owned or pass-locked part
    // has to be one of the parts already listed there.
    for (std::string_view part : SaveKeys::kOwnedParts) EXPECT_TRUE(literals.count(part)) << part;
    for (std::string_view part : SaveKeys::kPassLockedParts) EXPECT_TRUE(literals.count(part)) << part;
}

}  // namespace
}  // namespace skarveld
