/*
 * Pins the semicolon-separated text form of the word table from both sides: ConvertToCsv is
 * compared with exact strings, ParseCsv with expected entries, and round trips join the two.
 * ParseCsv yields an optional table, so a failed import differs from an imported one, and a
 * CsvError can carry the details. The remaining tests cover how an entry adapts to a set of
 * languages and how misspelled language names are resolved.
 */
#include <gtest/gtest.h>

#include "localization/utils.h"
#include "localization_fixture.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

using enum SupportedLanguage;
using testing::Entry;

TEST(WordTableCsv, ExportTrimsTrailingCellsAndOrdersColumnsByFirstAppearance) {
    EXPECT_EQ(Utils::ConvertToCsv(
                  {Entry("HELLO", {{English, "Hello"}, {Turkish, "Merhaba"}}), Entry("BYE", {{English, "Bye"}})}),
              "WordId;English;Turkish\nHELLO;Hello;Merhaba\nBYE;Bye\n");
    // X lists Turkish first, so Turkish leads the columns. Y has no Turkish text, yet its empty
    // cell stays as ";;" because a filled cell follows it.
    EXPECT_EQ(Utils::ConvertToCsv({Entry("X", {{Turkish, "a"}, {English, "b"}}), Entry("Y", {{English, "c"}})}),
              "WordId;Turkish;English\nX;a;b\nY;;c\n");
    // Separators and line breaks inside a text become placeholders, and the two blanks after C are
    // dropped.
    EXPECT_EQ(Utils::ConvertToCsv({Entry("T", {{English, "A;B\nC  "}})}), "WordId;English\nT;A{comma}B{newLine}C\n");
}

TEST(WordTableCsv, IdsWithSeparatorsOrLineBreaksSurviveTheRoundTrip) {
    const std::vector<LocalizeData> table = {Entry("PAY; NOW\nOR LATER", {{English, "Pay"}}),
                                             Entry("NEXT", {{English, "Next"}})};
    EXPECT_EQ(Utils::ParseCsv(Utils::ConvertToCsv(table)), table);
}

TEST(WordTableCsv, ImportReadsEscapesAndSkipsUnknownColumns) {
    testing::ExpectLoggedError unknown("Klingon is not a supported language");
    // Header names match in any case, and 26 selects Polish by number. "/;" is a literal
    // semicolon, the q under Klingon is discarded, and the row with an empty id yields no entry.
    const auto table = Utils::ParseCsv("WordId;english;Klingon;Turkish;26\nX;a/;b;q;c{newLine}d;Polski\n;ignored\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (std::vector{Entry("X", {{English, "a;b"}, {Turkish, "c\nd"}, {Polish, "Polski"}})}));
}

TEST(WordTableCsv, SpreadsheetLineEndsAndByteOrderMarkKeepTheLastColumn) {
    const std::vector<LocalizeData> expected = {Entry("HELLO", {{English, "Hello"}, {Turkish, "Merhaba"}}),
                                                Entry("BYE", {{English, "Bye"}, {Turkish, ""}})};
    // Both texts must give the same table. A carriage return left in place would cling to the last
    // header name and hide the Turkish column.
    for (const char* text : {"WordId;English;Turkish\nHELLO;Hello;Merhaba\nBYE;Bye;\n",
                             "\xEF\xBB\xBFWordId;English;Turkish\r\nHELLO;Hello;Merhaba\r\nBYE;Bye;\r\n"}) {
        EXPECT_EQ(Utils::ParseCsv(text), expected) << text;
    }
}

TEST(WordTableCsv, ImportEndsAtTheFirstEmptyLine) {
    const auto table = Utils::ParseCsv("WordId;English\nA;a\n\nB;b\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (std::vector{Entry("A", {{English, "a"}})}));
}

TEST(WordTableCsv, ALineWithMoreCellsThanTheHeaderFailsAndNamesIt) {
    CsvError error;
    EXPECT_FALSE(Utils::ParseCsv("WordId;English\nA;a\nB;b;c\n", &error));
    // Lines count from one and include the header: header 1, A 2, B 3.
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find("3 cells"), std::string::npos) << error.message;
}

TEST(WordTableCsv, RoundTripLosesOnlyWhatTheFormatCannotHold) {
    const std::vector<LocalizeData> table = {Entry("A", {{English, "x  "}, {Turkish, std::nullopt}, {German, "y"}}),
                                             Entry("B", {{English, "z"}, {Turkish, std::nullopt}})};
    // Absent texts become empty, trailing empty cells and trailing blanks disappear.
    EXPECT_EQ(Utils::ParseCsv(Utils::ConvertToCsv(table)),
              (std::vector{Entry("A", {{English, "x"}, {Turkish, ""}, {German, "y"}}), Entry("B", {{English, "z"}})}));
}

TEST(LocalizeDataEntry, ExecuteFollowsTheOfferedLanguages) {
    LocalizeData entry = Entry("X", {{English, "e"}, {German, "g"}});
    // English keeps its text, Turkish is added without one, and German is removed because it is
    // marked false.
    entry.Execute({{English, true}, {Turkish, true}, {German, false}});
    EXPECT_EQ(entry.wordContainer, (std::vector<Word>{{English, "e"}, {Turkish, std::nullopt}}));
    EXPECT_TRUE(entry.IsAnyEmpty());
    EXPECT_FALSE(Entry("Y", {}).IsAnyEmpty());
    EXPECT_TRUE(Entry("Z", {{English, ""}}).IsAnyEmpty());
}

TEST(NearestLanguage, EditDistanceAndNearestName) {
    // Distances count characters, not UTF-8 bytes: "ç" takes two bytes but is one replacement away
    // from "c". A change of case also costs one.
    const struct {
        const char* a;
        const char* b;
        int distance;
    } distances[] = {{"flaw", "lawn", 2}, {"english", "English", 1}, {"", "abc", 3}, {"ç", "c", 1}, {"çé", "çé", 0}};
    for (const auto& d : distances) EXPECT_EQ(Utils::LevenshteinDistance(d.a, d.b), d.distance) << d.a << "/" << d.b;

    // For empty input the distance is the length of the name, so the four letters of Thai win.
    const std::pair<const char*, SupportedLanguage> names[] = {{"Turkis", Turkish}, {"", Thai}, {"Polsh", Polish}};
    for (const auto& [input, language] : names) {
        SupportedLanguage found = English;
        EXPECT_TRUE(Utils::TryParse(input, found));
        EXPECT_EQ(found, language) << input;
    }
}

}  // namespace
}  // namespace skarveld
