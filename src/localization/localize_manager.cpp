#include "localization/localize_manager.h"

#include "localization/ilocalize.h"
#include "localization/prefix.h"
#include "localization/utils.h"

#include <system_error>

namespace skarveld {

LocalizeManager& LocalizeManager::Instance(Engine& engine) {
    LocalizeManager* manager = engine.System<LocalizeManager>();
    if (manager == nullptr) manager = &engine.AddSystem(std::make_unique<LocalizeManager>(engine));
    // Marked before it reads anything, so that a failed first read is not repeated.
    if (!manager->tried_) {
        manager->tried_ = true;
        manager->Initialize();
    }
    return *manager;
}

void LocalizeManager::Prepare(Engine& engine) {
    if (engine.System<LocalizeManager>() != nullptr) return;
    LocalizeManager& created = engine.AddSystem(std::make_unique<LocalizeManager>(engine));
    std::shared_ptr<TextAsset> table = engine.Assets().Load<TextAsset>(Prefix::LocalizeId);
    if (!table) return;
    try {
        created.preparedDatas_ = std::async(
            std::launch::async, [table] { return RecordCodec<std::vector<LocalizeData>>::Decode(table->bytes); });
    } catch (const std::system_error&) {
        // No thread to be had: the first access reads the table itself.
    }
}

void LocalizeManager::Initialize() {
    if (initialized_) return;
    Resources& resources = engine_.Assets();
    // A table being decoded ahead is waited for, and its faults surface here as a reading's would.
    std::future<std::vector<LocalizeData>> prepared = std::move(preparedDatas_);
    defaultLanguage_ = Utils::LoadDataResources<SupportedLanguage>(resources, Prefix::DefaultLanguageId);
    supportedLanguages_.clear();
    for (const LanguageType& type :
         Utils::LoadDataResources<std::vector<LanguageType>>(resources, Prefix::SupportedLanguageId)) {
        if (type.selected) supportedLanguages_.push_back(type.supportedLanguage);
    }
    localizeDatas_ = prepared.valid()
                         ? prepared.get()
                         : Utils::LoadDataResources<std::vector<LocalizeData>>(resources, Prefix::LocalizeId);
    initialized_ = true;
}

const Word* LocalizeManager::GetWord(const std::string& wordId, SupportedLanguage language) const {
    for (const LocalizeData& entry : localizeDatas_) {
        if (entry.WordId() != wordId) continue;
        // Only the first entry of an id counts, even when a later one has the language.
        for (const Word& word : entry.wordContainer) {
            if (word.supportedLanguage == language) return &word;
        }
        return nullptr;
    }
    return nullptr;
}

std::optional<std::string> LocalizeManager::ConvertOptional(const std::string& wordId) const {
    if (lookupObserver_) lookupObserver_(wordId);
    const Word* word = GetWord(wordId, defaultLanguage_);
    if (word == nullptr) return wordId;
    return word->translatedWord;
}

std::string LocalizeManager::Convert(const std::string& wordId) const {
    return ConvertOptional(wordId).value_or(std::string());
}

void LocalizeManager::ChangeLanguage(SupportedLanguage language) {
    defaultLanguage_ = language;
    Refresh();
}

void LocalizeManager::Refresh() {
    for (ILocalize* text : engine_.FindObjectsOfType<ILocalize>()) {
        // One faulty text must not keep the others in the old language.
        if (auto* component = dynamic_cast<Component*>(text)) {
            engine_.Guard(*component, "UpdateLocalize", [text] { text->UpdateLocalize(); });
        } else {
            text->UpdateLocalize();
        }
    }
}

}  // namespace skarveld
