/*
 * Encodes values with RecordCodec and registers the bytes as text assets under the names the
 * localization service looks up. Add them before the first LocalizeManager::Instance or Prepare
 * call on the engine, because the service does not read them again later.
 */
#pragma once
/// An engine whose localization resources a test sets, and the word tables it builds from.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/localize_manager.h"
#include "localization/records.h"
#include "localization/text_asset.h"
#include "platform/scene/engine.h"

namespace skarveld::testing {

inline LocalizeData Entry(std::string id, std::vector<Word> words) {
    LocalizeData entry;
    entry.SetWordId(std::move(id));
    entry.wordContainer = std::move(words);
    return entry;
}

// Takes raw bytes, so a test can also register a record of the wrong type under a valid name.
inline void AddResource(Engine& engine, const std::string& name, std::string bytes) {
    // The loader owns a copy of the bytes, since it can run after this call has returned.
    engine.Assets().Register<TextAsset>(name, [bytes] { return std::make_shared<TextAsset>(TextAsset{bytes}); });
}

inline void AddWordTable(Engine& engine, const std::vector<LocalizeData>& table) {
    AddResource(engine, "AILocalize", RecordCodec<std::vector<LocalizeData>>::Encode(table));
}

inline void AddLanguages(Engine& engine, const std::vector<LanguageType>& types) {
    AddResource(engine, "SupportedLanguage", RecordCodec<std::vector<LanguageType>>::Encode(types));
}

inline void AddDefaultLanguage(Engine& engine, SupportedLanguage language) {
    AddResource(engine, "DefaultLanguage", RecordCodec<SupportedLanguage>::Encode(language));
}

}  // namespace skarveld::testing
