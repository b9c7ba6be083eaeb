/*
 * Turns the word table into semicolon-separated text and back, reads and writes the files behind
 * the header's record templates, and finds the language name nearest to an input. Writing escapes
 * a cell before joining it to its line, and reading splits the line before unescaping, so a
 * separator inside a text is not taken for a cell border. The header line fixes which language a
 * cell position means in the rows after it. An unreadable file reaches callers as an exception
 * from the record path, but as an empty optional from the CSV path.
 */
#include "localization/utils.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <numeric>

#include "platform/system/files.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {

constexpr char kSeparator = ';';
constexpr std::string_view kEscapedSeparator = "{comma}";
constexpr std::string_view kEscapedNewLine = "{newLine}";
constexpr std::string_view kSeparatorMarkedByHand = "/;";  // how people mark a separator in a cell
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kIdHeader = "WordId";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the search would match without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Makes a text fit into one cell on one line: "a;b" becomes "a{comma}b". Neither token contains a
// character the other step looks for, so the order of the steps is free.
std::string Escape(std::string text) {
    ReplaceAll(text, "\n", kEscapedNewLine);
    ReplaceAll(text, ";", kEscapedSeparator);
    return text;
}

std::string Unescape(std::string text) {
    ReplaceAll(text, kEscapedNewLine, "\n");
    ReplaceAll(text, kEscapedSeparator, ";");
    return text;
}

void TrimTrailingSpace(std::string& text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
}

void TrimTrailingSeparators(std::string& line) {
    while (!line.empty() && line.back() == kSeparator) line.pop_back();
}

// Gives one cell more than there are separators, so even an empty line has a front cell: "a;;b"
// gives "a", "" and "b".
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(kSeparator, start);
        cells.emplace_back(line.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return cells;
}

/// The 16-bit text units of UTF-8 text; bytes that are no valid UTF-8 count as one unit each.
std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte tell the length of the sequence; 0 marks a byte that
        // cannot begin one.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Checking the length against the end of the text keeps the loop below from reading past
        // it. Each further byte adds six bits: 0xC3 0xA9 gives 3 * 64 + 0x29 = 0xE9.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next >> 6) == 0x2;
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            units.push_back(lead);
            ++i;
            continue;
        }
        if (point >= 0x10000) {
            // Larger points take two units: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
            // give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            point -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
        i += static_cast<std::size_t>(length);
    }
    return units;
}

}  // namespace

bool Utils::FileExist(const std::filesystem::path& dataPath) { return Files::Exists(dataPath); }

void Utils::DeleteData(const std::filesystem::path& saveFileName) {
    if (!FileExist(saveFileName)) {
        Log::Error("Save file could not find !");
        return;
    }
    Files::Remove(saveFileName);
}

bool Utils::WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
    return Files::WriteAtomic(path, bytes, error);
}

std::string Utils::ReadFile(const std::filesystem::path& path) {
    std::optional<std::string> bytes = Files::ReadAll(path);
    // The same exception type as for a failed decode, so callers of LoadDataEditor can handle both
    // in one place.
    if (!bytes) throw RecordDecodeError("cannot read " + path.string());
    return *bytes;
}

std::string Utils::ConvertToCsv(const std::vector<LocalizeData>& localizeDatas) {
    // Collected over the whole table first, because a later entry may hold a language the first
    // one lacks, and the rows must share their cell positions.
    std::vector<SupportedLanguage> columns;
    for (const LocalizeData& entry : localizeDatas) {
        for (const Word& word : entry.wordContainer) {
            if (std::find(columns.begin(), columns.end(), word.supportedLanguage) == columns.end())
                columns.push_back(word.supportedLanguage);
        }
    }
    std::string csv(kIdHeader);
    csv += kSeparator;
    for (SupportedLanguage language : columns) csv += LanguageName(language) + kSeparator;
    // Has to run before the line feed is added, as it looks only at the last character. A table
    // without words keeps the bare header "WordId".
    TrimTrailingSeparators(csv);
    csv += '\n';

    for (const LocalizeData& entry : localizeDatas) {
        std::string line = Escape(entry.WordId()) + kSeparator;
        for (SupportedLanguage language : columns) {
            auto word = std::find_if(entry.wordContainer.begin(), entry.wordContainer.end(),
                                     [&](const Word& w) { return w.supportedLanguage == language; });
            if (word != entry.wordContainer.end()) {
                std::string text = word->translatedWord.value_or("");
                TrimTrailingSpace(text);
                line += Escape(std::move(text));
            }
            line += kSeparator;
        }
        // Separators inside texts are escaped by now, so only the borders of empty cells go: with
        // three languages and a word in the first, "HELLO;Hi;;;" shrinks to "HELLO;Hi".
        TrimTrailingSeparators(line);
        csv += line + '\n';
    }
    return csv;
}

bool Utils::SaveCsv(const std::vector<LocalizeData>& localizeDatas, const std::filesystem::path& path,
                    std::string* error) {
    return WriteFile(path, ConvertToCsv(localizeDatas), error);
}

std::optional<std::vector<LocalizeData>> Utils::ParseCsv(std::string_view text, CsvError* error) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    // Including `start == size` lets a last empty line through: an empty text gives one empty
    // line, which the header check below rejects.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty() || lines.front().empty()) {
        if (error != nullptr) *error = {1, "the header line is missing"};
        return std::nullopt;
    }

    std::vector<std::optional<SupportedLanguage>> columns;  // by cell position; nothing: skipped
    const std::vector<std::string> header = Split(lines.front());
    // The wording of cell 0 is not checked, and columns[k] belongs to header cell k + 1. An
    // unknown name keeps its place as an empty entry, or the languages after it would shift by
    // one.
    for (std::size_t cell = 1; cell < header.size(); ++cell) {
        std::optional<SupportedLanguage> language = LanguageNamedIgnoringCase(header[cell]);
        if (!language)
            Log::Error("{} is not a supported language. Check the spelling or add it inside Settings Window",
                       header[cell]);
        columns.push_back(language);
    }

    std::vector<LocalizeData> table;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        if (lines[index].empty()) break;  // an empty line ends the table, so a final line feed is harmless
        std::string line(lines[index]);
        // Has to come before the split: "Yes/;no" becomes "Yes{comma}no", stays one cell and is
        // unescaped to "Yes;no".
        ReplaceAll(line, kSeparatorMarkedByHand, kEscapedSeparator);
        std::vector<std::string> cells = Split(line);
        // This bound keeps columns[cell - 1] below in range. A shorter row is accepted, and the
        // languages it does not reach get no word.
        if (cells.size() > header.size()) {
            if (error != nullptr)
                *error = {static_cast<int>(index) + 1,
                          fmt::format("{} cells, but the header has only {} columns", cells.size(), header.size())};
            return std::nullopt;
        }
        if (cells.front().empty()) continue;
        LocalizeData entry;
        entry.SetWordId(Unescape(cells.front()));
        for (std::size_t cell = 1; cell < cells.size(); ++cell) {
            const std::optional<SupportedLanguage>& language = columns[cell - 1];
            // An empty cell between filled ones becomes a word with an empty text, not a missing
            // word.
            if (language) entry.wordContainer.push_back(Word{*language, Unescape(cells[cell])});
        }
        table.push_back(std::move(entry));
    }
    return table;
}

std::optional<std::vector<LocalizeData>> Utils::LoadCsv(const std::filesystem::path& path, CsvError* error) {
    std::optional<std::string> text = Files::ReadAll(path);
    if (!text) {
        if (error != nullptr) *error = {0, "cannot read " + path.string()};
        return std::nullopt;
    }
    return ParseCsv(*text, error);
}

bool Utils::TryParse(std::string_view input, SupportedLanguage& language) {
    int best = std::numeric_limits<int>::max();
    // Relies on the language values running from 0 without gaps. The first candidate beats the
    // starting maximum, so even an empty input sets `language`.
    for (int value = 0; value < kSupportedLanguageCount; ++value) {
        const auto candidate = static_cast<SupportedLanguage>(value);
        const int distance = LevenshteinDistance(input, LanguageName(candidate));
        if (distance < best) {
            best = distance;
            language = candidate;
        }
    }
    return true;
}

int Utils::LevenshteinDistance(std::string_view a, std::string_view b) {
    const std::u16string left = ToUtf16(a);
    const std::u16string right = ToUtf16(b);
    // One row of the (|a|+1) x (|b|+1) table at a time: row i holds the distances of a's first i units.
    std::vector<int> row(right.size() + 1);
    // Building b's first j units from nothing takes j insertions, so an empty `a` returns the
    // length of b.
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= left.size(); ++i) {
        // Holds the previous row's value at j - 1, which `row` has already overwritten. For "cat"
        // and "cut" the rows are 0 1 2 3, 1 0 1 2, 2 1 1 2 and 3 2 2 1, so the distance is 1.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= right.size(); ++j) {
            const int above = row[j];
            const int cost = left[i - 1] == right[j - 1] ? 0 : 1;
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row.back();
}

}  // namespace skarveld
