/*
 * Exercises the encoded form of the localization records: encode and decode must be inverse,
 * fields keep a fixed order, and bytes of another shape raise RecordDecodeError. Word tables are
 * decoded strictly, whereas PanelOptions accepts missing fields.
 */
#include "localization/records.h"

#include <gtest/gtest.h>

#include "localization_fixture.h"

namespace skarveld {
namespace {

using enum SupportedLanguage;
using testing::Entry;

TEST(Records, RoundTripKeepsAbsentAndEmptyTextsApart) {
    // Covers a present, an empty and an absent text, an id with CSV separators, non-Latin text and
    // an entry without words.
    const std::vector<LocalizeData> table = {
        Entry("HELLO", {{English, "Hello"}, {Turkish, ""}, {German, std::nullopt}}),
        Entry("A;B\nC", {{Thai, "ไทย"}}),
        Entry("NONE", {}),
    };
    const auto decoded =
        RecordCodec<std::vector<LocalizeData>>::Decode(RecordCodec<std::vector<LocalizeData>>::Encode(table));
    EXPECT_EQ(decoded, table);

    const std::vector<LanguageType> types = {{Polish, true}, {Basque, false}};
    EXPECT_EQ(RecordCodec<std::vector<LanguageType>>::Decode(RecordCodec<std::vector<LanguageType>>::Encode(types)),
              types);
    EXPECT_EQ(RecordCodec<SupportedLanguage>::Decode(RecordCodec<SupportedLanguage>::Encode(Hungarian)), Hungarian);
}

TEST(Records, FieldsAreStoredInDeclarationOrder) {
    // A single entry with one word, so the first match of each name shows the order of the fields.
    const std::string bytes = RecordCodec<std::vector<LocalizeData>>::Encode({Entry("ID", {{English, "x"}})});
    EXPECT_LT(bytes.find("wordContainer"), bytes.find("WordId"));
    EXPECT_LT(bytes.find("supportedLanguage"), bytes.find("translatedWord"));
    // This name must not appear in the stored bytes at all.
    EXPECT_EQ(bytes.find("IsHaveProcess"), std::string::npos);
    const std::string types = RecordCodec<std::vector<LanguageType>>::Encode({{English, true}});
    EXPECT_LT(types.find("supportedLanguage"), types.find("selected"));
}

TEST(Records, RejectsBytesThatAreNotTheExpectedRecord) {
    // After the non-JSON text and the wrong record type come a missing wordContainer, a language
    // given as a string, and an object where a list belongs.
    const std::string cases[] = {
        "not json",
        RecordCodec<std::vector<LanguageType>>::Encode({{English, true}}),  // another record type
        R"({"type": "list<skarveld.LocalizeData>", "value": [{"WordId": "X"}]})",
        R"({"type": "list<skarveld.LocalizeData>", "value": [{"wordContainer": [{"supportedLanguage": "en",
            "translatedWord": "x"}], "WordId": "X"}]})",
        R"({"type": "list<skarveld.LocalizeData>", "value": {}})",
    };
    for (const std::string& bytes : cases)
        EXPECT_THROW(RecordCodec<std::vector<LocalizeData>>::Decode(bytes), RecordDecodeError) << bytes;
}

TEST(Records, OptionsOfAnOlderToolKeepTheDefaultsOfLaterFields) {
    const PanelOptions options =
        RecordCodec<PanelOptions>::Decode(R"({"type": "skarveld.PanelOptions", "value": {"apiKey": "old"}})");
    EXPECT_EQ(options.apiKey, "old");
    // Compared with a freshly built PanelOptions, so the test holds when the default changes.
    EXPECT_EQ(options.maxToken, PanelOptions{}.maxToken);
    EXPECT_EQ(options.serviceUrl, "");
}

}  // namespace
}  // namespace skarveld
