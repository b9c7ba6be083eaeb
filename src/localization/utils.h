#pragma once
/// Loading and writing the stored records, the word table's CSV form, and the nearest language name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/localize_data.h"
#include "localization/records.h"
#include "localization/text_asset.h"
#include "platform/scene/resources.h"

namespace skarveld {

/// Why a CSV could not be read; `line` is 1-based, 0 when the fault is not on one line.
struct CsvError {
    int line = 0;
    std::string message;
};

class Utils {
public:
    /// The record held by the resource of that name; the type's empty value when there is none.
    /// Throws RecordDecodeError when the bytes are not that record.
    template <class T>
    static T LoadDataResources(Resources& resources, const std::string& resourcePath) {
        std::shared_ptr<TextAsset> asset = resources.Load<TextAsset>(resourcePath);
        if (!asset) return RecordCodec<T>::Empty();
        return RecordCodec<T>::Decode(asset->bytes);
    }

    /// Replaces the file with the record, atomically. False with `error` set when it could not.
    template <class T>
    static bool SaveDataEditor(const T& data, const std::filesystem::path& dataPath, std::string* error = nullptr) {
        return WriteFile(dataPath, RecordCodec<T>::Encode(data), error);
    }
    /// The record in the file; the empty value when there is no file. Throws RecordDecodeError when
    /// the file holds something else, or cannot be read.
    template <class T>
    static T LoadDataEditor(const std::filesystem::path& dataPath) {
        if (!FileExist(dataPath)) return RecordCodec<T>::Empty();
        return RecordCodec<T>::Decode(ReadFile(dataPath));
    }

    static bool FileExist(const std::filesystem::path& dataPath);
    /// Deletes the file; logs an error when there is none.
    static void DeleteData(const std::filesystem::path& saveFileName);

    /// The word table as CSV: UTF-8, ";" between cells, "\n" after each line, a header of the
    /// languages in order of first appearance. Separators and line breaks in ids and texts are
    /// escaped as "{comma}" and "{newLine}"; trailing white space of texts and trailing empty cells
    /// are dropped.
    static std::string ConvertToCsv(const std::vector<LocalizeData>& localizeDatas);
    /// Replaces the file with the CSV, atomically.
    static bool SaveCsv(const std::vector<LocalizeData>& localizeDatas, const std::filesystem::path& path,
                        std::string* error = nullptr);
    /// Reads CSV text as saved by `ConvertToCsv` or a spreadsheet (a byte-order mark and CR LF line
    /// ends are accepted). A header cell that names no language is logged and its column skipped; an
    /// empty line ends the table. Nothing, with `error` set, when a line has more cells than the header.
    static std::optional<std::vector<LocalizeData>> ParseCsv(std::string_view text, CsvError* error = nullptr);
    static std::optional<std::vector<LocalizeData>> LoadCsv(const std::filesystem::path& path,
                                                            CsvError* error = nullptr);

    /// The language whose name is nearest to the input by edit distance (the first of equals, in
    /// value order); it always finds one.
    static bool TryParse(std::string_view input, SupportedLanguage& language);
    /// Edit distance counted in 16-bit text units, case-sensitively.
    static int LevenshteinDistance(std::string_view a, std::string_view b);

private:
    static bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string* error);
    static std::string ReadFile(const std::filesystem::path& path);
};

}  // namespace skarveld
