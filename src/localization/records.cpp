#include "localization/records.h"

#include <nlohmann/json.hpp>

namespace skarveld {

namespace {

using Json = nlohmann::ordered_json;

// The names that mark what a stored value is, so that a file of one record never decodes as another.
constexpr const char* kLanguageType = "skarveld.SupportedLanguage";
constexpr const char* kLanguageListType = "list<skarveld.LanguageType>";
constexpr const char* kWordTableType = "list<skarveld.LocalizeData>";
constexpr const char* kPanelOptionsType = "skarveld.PanelOptions";

constexpr int kIndent = 1;  // one space a level: readable in a diff, small in the game binary

std::string Wrap(const char* type, Json value) {
    Json root;
    root["type"] = type;
    root["value"] = std::move(value);
    return root.dump(kIndent) + "\n";
}

Json Unwrap(std::string_view bytes, const char* type) {
    Json root;
    try {
        root = Json::parse(bytes);
    } catch (const Json::parse_error& error) {
        throw RecordDecodeError(std::string("not JSON: ") + error.what());
    }
    if (!root.is_object() || !root.contains("type") || !root.contains("value"))
        throw RecordDecodeError("no typed value in the record");
    if (!root["type"].is_string() || root["type"].get<std::string>() != type)
        throw RecordDecodeError("holds " + root["type"].dump() + ", not " + type);
    return root["value"];
}

const Json& Field(const Json& object, const char* name, Json::value_t kind, const char* record) {
    if (!object.is_object()) throw RecordDecodeError(std::string(record) + " is not an object");
    auto found = object.find(name);
    if (found == object.end()) throw RecordDecodeError(std::string(record) + " has no field " + name);
    const bool matches = kind == Json::value_t::number_integer ? found->is_number_integer() : found->type() == kind;
    if (!matches) throw RecordDecodeError(std::string(record) + "." + name + " has the wrong type");
    return *found;
}

Json EncodeLanguage(SupportedLanguage language) { return static_cast<std::int32_t>(language); }

SupportedLanguage DecodeLanguage(const Json& value, const char* record) {
    if (!value.is_number_integer()) throw RecordDecodeError(std::string(record) + " holds no language number");
    const auto number = value.get<long long>();
    if (number < INT32_MIN || number > INT32_MAX) throw RecordDecodeError(std::string(record) + " is out of range");
    return static_cast<SupportedLanguage>(number);
}

const Json& ListOf(const Json& value, const char* record) {
    if (!value.is_array()) throw RecordDecodeError(std::string(record) + " list is not an array");
    return value;
}

}  // namespace

std::string RecordCodec<SupportedLanguage>::Encode(const SupportedLanguage& value) {
    return Wrap(kLanguageType, EncodeLanguage(value));
}
SupportedLanguage RecordCodec<SupportedLanguage>::Decode(std::string_view bytes) {
    return DecodeLanguage(Unwrap(bytes, kLanguageType), "SupportedLanguage");
}
SupportedLanguage RecordCodec<SupportedLanguage>::Empty() { return SupportedLanguage::English; }

std::string RecordCodec<std::vector<LanguageType>>::Encode(const std::vector<LanguageType>& value) {
    Json list = Json::array();
    for (const LanguageType& type : value) {
        Json record;
        record["supportedLanguage"] = EncodeLanguage(type.supportedLanguage);
        record["selected"] = type.selected;
        list.push_back(std::move(record));
    }
    return Wrap(kLanguageListType, std::move(list));
}
std::vector<LanguageType> RecordCodec<std::vector<LanguageType>>::Decode(std::string_view bytes) {
    std::vector<LanguageType> result;
    const Json list = Unwrap(bytes, kLanguageListType);
    for (const Json& record : ListOf(list, "LanguageType")) {
        LanguageType type;
        type.supportedLanguage =
            DecodeLanguage(Field(record, "supportedLanguage", Json::value_t::number_integer, "LanguageType"),
                           "LanguageType.supportedLanguage");
        type.selected = Field(record, "selected", Json::value_t::boolean, "LanguageType").get<bool>();
        result.push_back(type);
    }
    return result;
}
std::vector<LanguageType> RecordCodec<std::vector<LanguageType>>::Empty() { return {}; }

std::string RecordCodec<std::vector<LocalizeData>>::Encode(const std::vector<LocalizeData>& value) {
    Json list = Json::array();
    for (const LocalizeData& entry : value) {
        Json words = Json::array();
        for (const Word& word : entry.wordContainer) {
            Json record;
            record["supportedLanguage"] = EncodeLanguage(word.supportedLanguage);
            record["translatedWord"] = word.translatedWord ? Json(*word.translatedWord) : Json(nullptr);
            words.push_back(std::move(record));
        }
        Json record;
        record["wordContainer"] = std::move(words);
        record["WordId"] = entry.WordId();
        list.push_back(std::move(record));
    }
    return Wrap(kWordTableType, std::move(list));
}
std::vector<LocalizeData> RecordCodec<std::vector<LocalizeData>>::Decode(std::string_view bytes) {
    std::vector<LocalizeData> result;
    const Json list = Unwrap(bytes, kWordTableType);
    for (const Json& record : ListOf(list, "LocalizeData")) {
        LocalizeData entry;
        for (const Json& wordRecord :
             ListOf(Field(record, "wordContainer", Json::value_t::array, "LocalizeData"), "Word")) {
            Word word;
            word.supportedLanguage =
                DecodeLanguage(Field(wordRecord, "supportedLanguage", Json::value_t::number_integer, "Word"),
                               "Word.supportedLanguage");
            if (!wordRecord.contains("translatedWord")) throw RecordDecodeError("Word has no field translatedWord");
            const Json& text = wordRecord["translatedWord"];
            if (text.is_string()) {
                word.translatedWord = text.get<std::string>();
            } else if (!text.is_null()) {
                throw RecordDecodeError("Word.translatedWord has the wrong type");
            }
            entry.wordContainer.push_back(std::move(word));
        }
        entry.SetWordId(Field(record, "WordId", Json::value_t::string, "LocalizeData").get<std::string>());
        result.push_back(std::move(entry));
    }
    return result;
}
std::vector<LocalizeData> RecordCodec<std::vector<LocalizeData>>::Empty() { return {}; }

std::string RecordCodec<PanelOptions>::Encode(const PanelOptions& value) {
    Json record;
    record["apiKey"] = value.apiKey;
    record["soundActive"] = value.soundActive;
    record["soundVolume"] = value.soundVolume;
    record["temperature"] = value.temperature;
    record["maxToken"] = value.maxToken;
    record["prompt"] = value.prompt;
    record["serviceUrl"] = value.serviceUrl;
    return Wrap(kPanelOptionsType, std::move(record));
}
PanelOptions RecordCodec<PanelOptions>::Decode(std::string_view bytes) {
    const Json record = Unwrap(bytes, kPanelOptionsType);
    if (!record.is_object()) throw RecordDecodeError("PanelOptions is not an object");
    // Options written by an older tool may lack later fields: those keep their defaults.
    PanelOptions options;
    try {
        options.apiKey = record.value("apiKey", options.apiKey);
        options.soundActive = record.value("soundActive", options.soundActive);
        options.soundVolume = record.value("soundVolume", options.soundVolume);
        options.temperature = record.value("temperature", options.temperature);
        options.maxToken = record.value("maxToken", options.maxToken);
        options.prompt = record.value("prompt", options.prompt);
        options.serviceUrl = record.value("serviceUrl", options.serviceUrl);
    } catch (const Json::exception& error) {
        throw RecordDecodeError(std::string("PanelOptions: ") + error.what());
    }
    return options;
}
PanelOptions RecordCodec<PanelOptions>::Empty() { return {}; }

}  // namespace skarveld
