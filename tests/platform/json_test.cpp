/*
 * Parses JSON text, reads members back by kind and writes them out again, checking that order and
 * exact integers survive and that faults come with an error text.
 */
#include <gtest/gtest.h>

#include "platform/system/json.h"

namespace skarveld {
namespace {

TEST(Json, ReadsAndWritesEveryKindKeepingMemberOrder) {
    // The negative number is one past 2^53 in size, which a double cannot hold, so integers must
    // not pass through one.
    std::string text = R"({"z":1,"a":[true,null,2.5,"x"],"n":-9007199254740993,"o":{"k":"v"}})";
    std::optional<Json> value = Json::Parse(text);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->ObjectMembers().front().first, "z");
    EXPECT_EQ(*value->Find("z")->AsInt(), 1);
    EXPECT_EQ(*value->Find("n")->AsInt(), -9007199254740993LL);
    const auto& items = value->Find("a")->ArrayItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(*items[0].AsBool());
    EXPECT_TRUE(items[1].IsNull());
    EXPECT_DOUBLE_EQ(*items[2].AsNumber(), 2.5);
    EXPECT_EQ(*items[3].AsText(), "x");
    EXPECT_FALSE(items[3].AsInt()) << "no reading across kinds";
    EXPECT_EQ(value->Dump(), text);
    // Indenting may change the text but not the value.
    EXPECT_EQ(Json::Parse(value->Dump(2)), value);
}

TEST(Json, FaultsAreNamedAndBadTextIsReplaced) {
    for (const char* broken : {"", "{", "[1,]", "{\"a\" 1}", "tru"}) {
        std::string error;
        EXPECT_FALSE(Json::Parse(broken, &error)) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
    Json record = Json::Object();
    // The byte 0xFF never occurs in UTF-8; EF BF BD is U+FFFD.
    record["name"] = std::string("caf\xff");
    EXPECT_NE(record.Dump().find("\xEF\xBF\xBD"), std::string::npos) << "written as the replacement character";
}

}  // namespace
}  // namespace skarveld
