/*
 * Turns the localization records into JSON text and back. Each Encode builds its value and passes
 * it to Wrap, which puts it beside a type name; each Decode starts with Unwrap, which refuses
 * bytes carrying another name, and then checks the fields as it reads them. Language lists and
 * word tables are strict, so one bad entry fails the whole decode, while panel options tolerate
 * missing fields. Field names are spelled out separately in Encode and Decode and must stay the
 * same in both.
 */
#include "localization/records.h"

#include <cstdint>

#include "platform/system/json.h"

namespace skarveld {

namespace {

// The names that mark what a stored value is, so that a file of one record never decodes as another.
constexpr const char* kLanguageType = "skarveld.SupportedLanguage";
// Compared as whole strings in Unwrap: changing one of these names makes every file already stored
// under it undecodable.
constexpr const char* kLanguageListType = "list<skarveld.LanguageType>";
constexpr const char* kWordTableType = "list<skarveld.LocalizeData>";
constexpr const char* kPanelOptionsType = "skarveld.PanelOptions";

constexpr int kIndent = 1;  // one space a level: readable in a diff, small in the game binary

// Puts the value under "value" beside its type name, the two fields Unwrap asks for, and ends the
// text with a newline.
std::string Wrap(const char* type, Json value) {
    Json root = Json::Object();
    root["type"] = type;
    root["value"] = std::move(value);
    return root.Dump(kIndent) + "\n";
}

// Checks in turn that the bytes parse, that both fields are there and that the type name matches,
// so the error tells which of these failed. The result is a copy, because the parsed root it lies
// in ends with this call.
Json Unwrap(std::string_view bytes, const char* type) {
    std::string fault;
    std::optional<Json> root = Json::Parse(bytes, &fault);
    if (!root) throw RecordDecodeError("not JSON: " + fault);
    const Json* stored = root->Find("type");
    const Json* value = root->Find("value");
    if (!root->IsObject() || stored == nullptr || value == nullptr)
        throw RecordDecodeError("no typed value in the record");
    // The null test comes first: a "type" that is not text has no string to compare and is
    // reported as the wrong type too.
    if (stored->AsText() == nullptr || *stored->AsText() != type)
        throw RecordDecodeError("holds " + stored->Dump() + ", not " + type);
    return *value;
}

// Gives a required field or throws, naming the record and field. Since the kind is checked here,
// callers dereference AsBool() or AsText() on the result without testing it again. The reference
// points into the given object, which must outlive its use.
const Json& Field(const Json& object, const char* name, Json::Kind kind, const char* record) {
    if (!object.IsObject()) throw RecordDecodeError(std::string(record) + " is not an object");
    const Json* found = object.Find(name);
    if (found == nullptr) throw RecordDecodeError(std::string(record) + " has no field " + name);
    if (found->GetKind() != kind) throw RecordDecodeError(std::string(record) + "." + name + " has the wrong type");
    return *found;
}

Json EncodeLanguage(SupportedLanguage language) { return static_cast<int>(language); }

// Accepts every number that fits the enumeration's 32-bit storage, not only the defined languages:
// 99 decodes to a value for which IsDefined is false, and it is written back as 99.
SupportedLanguage DecodeLanguage(const Json& value, const char* record) {
    std::optional<std::int64_t> number = value.AsInt();
    if (!number) throw RecordDecodeError(std::string(record) + " holds no language number");
    // Tested on the 64-bit number, before the cast could change a larger value into some other
    // language.
    if (*number < INT32_MIN || *number > INT32_MAX) throw RecordDecodeError(std::string(record) + " is out of range");
    return static_cast<SupportedLanguage>(*number);
}

const Json::Items& ListOf(const Json& value, const char* record) {
    if (!value.IsArray()) throw RecordDecodeError(std::string(record) + " list is not an array");
    return value.ArrayItems();
}

// Reads an optional field: a missing one gives the fallback, but one that is present with the
// wrong type throws rather than being quietly replaced. The type of the fallback selects how the
// value is read.
template <class T>
T ValueOr(const Json& record, const char* name, T fallback) {
    const Json* found = record.Find(name);
    if (found == nullptr) return fallback;
    // Must stay ahead of the integral branch, since bool counts as an integral type and would
    // otherwise be read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (auto value = found->AsBool()) return *value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* value = found->AsText()) return *value;
    } else if constexpr (std::is_integral_v<T>) {
        if (auto value = found->AsInt()) return static_cast<T>(*value);
    } else {
        if (auto value = found->AsNumber()) return static_cast<T>(*value);
    }
    throw RecordDecodeError(std::string("PanelOptions.") + name + " has the wrong type");
}

}  // namespace

std::string RecordCodec<SupportedLanguage>::Encode(const SupportedLanguage& value) {
    return Wrap(kLanguageType, EncodeLanguage(value));
}
SupportedLanguage RecordCodec<SupportedLanguage>::Decode(std::string_view bytes) {
    return DecodeLanguage(Unwrap(bytes, kLanguageType), "SupportedLanguage");
}
SupportedLanguage RecordCodec<SupportedLanguage>::Empty() { return SupportedLanguage::English; }

// Writes every entry, selected or not, in list order; the order matters because the languages are
// offered in it.
std::string RecordCodec<std::vector<LanguageType>>::Encode(const std::vector<LanguageType>& value) {
    Json list = Json::Array();
    for (const LanguageType& type : value) {
        Json record = Json::Object();
        record["supportedLanguage"] = EncodeLanguage(type.supportedLanguage);
        record["selected"] = type.selected;
        list.Push(std::move(record));
    }
    return Wrap(kLanguageListType, std::move(list));
}
std::vector<LanguageType> RecordCodec<std::vector<LanguageType>>::Decode(std::string_view bytes) {
    std::vector<LanguageType> result;
    // Kept in a local because ListOf returns a reference into it; looping over the temporary
    // directly would leave that reference dangling.
    const Json list = Unwrap(bytes, kLanguageListType);
    for (const Json& record : ListOf(list, "LanguageType")) {
        LanguageType type;
        type.supportedLanguage = DecodeLanguage(Field(record, "supportedLanguage", Json::Kind::Int, "LanguageType"),
                                                "LanguageType.supportedLanguage");
        type.selected = *Field(record, "selected", Json::Kind::Bool, "LanguageType").AsBool();
        result.push_back(type);
    }
    return result;
}
std::vector<LanguageType> RecordCodec<std::vector<LanguageType>>::Empty() { return {}; }

std::string RecordCodec<std::vector<LocalizeData>>::Encode(const std::vector<LocalizeData>& value) {
    Json list = Json::Array();
    for (const LocalizeData& entry : value) {
        // The words are finished first and then moved into the entry's record, so wordContainer
        // precedes WordId in the building order.
        Json words = Json::Array();
        for (const Word& word : entry.wordContainer) {
            Json record = Json::Object();
            record["supportedLanguage"] = EncodeLanguage(word.supportedLanguage);
            // Keeps the two states apart: an absent text is stored as null, an empty one as "".
            // Decode turns them back into nullopt and an empty string.
            record["translatedWord"] = word.translatedWord ? Json(*word.translatedWord) : Json(nullptr);
            words.Push(std::move(record));
        }
        Json record = Json::Object();
        record["wordContainer"] = std::move(words);
        record["WordId"] = entry.WordId();
        list.Push(std::move(record));
    }
    return Wrap(kWordTableType, std::move(list));
}
// Rebuilds the entries in stored order without merging repeated ids. The working fields
// IsHaveProcess and chat are not in the record and start at their defaults.
std::vector<LocalizeData> RecordCodec<std::vector<LocalizeData>>::Decode(std::string_view bytes) {
    std::vector<LocalizeData> result;
    const Json list = Unwrap(bytes, kWordTableType);
    for (const Json& record : ListOf(list, "LocalizeData")) {
        LocalizeData entry;
        for (const Json& wordRecord :
             ListOf(Field(record, "wordContainer", Json::Kind::Array, "LocalizeData"), "Word")) {
            Word word;
            word.supportedLanguage = DecodeLanguage(Field(wordRecord, "supportedLanguage", Json::Kind::Int, "Word"),
                                                    "Word.supportedLanguage");
            // Looked up without Field, which accepts a single kind, because both text and null are
            // valid here. The field itself must still be present: leaving it out is an error, not
            // an absent text.
            const Json* text = wordRecord.Find("translatedWord");
            if (text == nullptr) throw RecordDecodeError("Word has no field translatedWord");
            if (const std::string* translated = text->AsText()) {
                word.translatedWord = *translated;
            } else if (!text->IsNull()) {
                // Reached for a value that is neither text nor null, such as a number.
                throw RecordDecodeError("Word.translatedWord has the wrong type");
            }
            entry.wordContainer.push_back(std::move(word));
        }
        entry.SetWordId(*Field(record, "WordId", Json::Kind::Text, "LocalizeData").AsText());
        result.push_back(std::move(entry));
    }
    return result;
}
std::vector<LocalizeData> RecordCodec<std::vector<LocalizeData>>::Empty() { return {}; }

std::string RecordCodec<PanelOptions>::Encode(const PanelOptions& value) {
    Json record = Json::Object();
    record["apiKey"] = value.apiKey;
    record["soundActive"] = value.soundActive;
    record["soundVolume"] = value.soundVolume;
    record["temperature"] = value.temperature;
    record["maxToken"] = value.maxToken;
    record["prompt"] = value.prompt;
    record["serviceUrl"] = value.serviceUrl;
    return Wrap(kPanelOptionsType, std::move(record));
}
// Starts from a default PanelOptions and replaces the fields the record holds. A record with only
// "maxToken": 512 gives 512 there and leaves soundVolume at 0.5 and temperature at 0.1. Values are
// checked for type but not for a sensible range.
PanelOptions RecordCodec<PanelOptions>::Decode(std::string_view bytes) {
    const Json record = Unwrap(bytes, kPanelOptionsType);
    // ValueOr does not check this itself, and its error messages assume a PanelOptions record.
    if (!record.IsObject()) throw RecordDecodeError("PanelOptions is not an object");
    // Options written by an older tool may lack later fields: those keep their defaults.
    PanelOptions options;
    // Each fallback is the field's own default, so the defaults are stated just once, in the
    // struct.
    options.apiKey = ValueOr(record, "apiKey", options.apiKey);
    options.soundActive = ValueOr(record, "soundActive", options.soundActive);
    options.soundVolume = ValueOr(record, "soundVolume", options.soundVolume);
    options.temperature = ValueOr(record, "temperature", options.temperature);
    options.maxToken = ValueOr(record, "maxToken", options.maxToken);
    options.prompt = ValueOr(record, "prompt", options.prompt);
    options.serviceUrl = ValueOr(record, "serviceUrl", options.serviceUrl);
    return options;
}
PanelOptions RecordCodec<PanelOptions>::Empty() { return {}; }

}  // namespace skarveld
