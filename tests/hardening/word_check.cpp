/*
 * Looks up each id in the word table loaded through the engine's assets and gathers the gaps into
 * one report, which tests compare with an empty string. The set is sorted, so the lines come in id
 * order.
 */
#include "hardening/word_check.h"

#include <vector>

#include "localization/localize_data.h"
#include "localization/localize_manager.h"
#include "localization/prefix.h"
#include "localization/supported_language.h"
#include "localization/utils.h"
#include "platform/scene/engine.h"

namespace skarveld::testing {

std::string UntranslatedWords(Engine& engine, const std::set<std::string>& ids) {
    const std::vector<LocalizeData> table =
        Utils::LoadDataResources<std::vector<LocalizeData>>(engine.Assets(), Prefix::LocalizeId);
    const std::vector<SupportedLanguage>& languages = LocalizeManager::Instance(engine).SupportedLanguages();
    std::string report;
    for (const std::string& id : ids) {
        // An empty id names no word, so it is skipped rather than reported as a missing row.
        if (id.empty()) continue;
        const LocalizeData* row = nullptr;
        for (const LocalizeData& entry : table) {
            if (entry.WordId() == id) {
                row = &entry;  // the game reads only the first row of an id
                break;
            }
        }
        if (row == nullptr) {
            report += "\"" + id + "\": no row\n";
            continue;
        }
        std::string missing;
        for (SupportedLanguage language : languages) {
            bool found = false;
            // The first entry for a language decides: if it is null or empty, a filled duplicate
            // further on does not count.
            for (const Word& word : row->wordContainer) {
                if (word.supportedLanguage != language) continue;
                found = word.translatedWord && !word.translatedWord->empty();
                break;
            }
            if (!found) missing += " " + LanguageName(language);
        }
        // Each name in missing brings its own leading space, so none follows "in" here.
        if (!missing.empty()) report.append("\"").append(id).append("\": no text in").append(missing).append("\n");
    }
    return report;
}

}  // namespace skarveld::testing
