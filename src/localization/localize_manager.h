#pragma once
/// Turns word ids (the English texts) into the texts of the current language.
///
/// One service per engine, made on first use and kept across scene loads; it reads the resources
/// "DefaultLanguage", "SupportedLanguage" and "AILocalize" once. Lookups are linear scans: callers
/// that write a text every frame convert it once when their screen is set up.

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "localization/localize_data.h"
#include "platform/scene/engine.h"

namespace skarveld {

class LocalizeManager final : public EngineSystem {
public:
    /// The engine's service. The first access makes and initializes it; a resource that cannot be
    /// decoded throws out of that access, and the service then stays uninitialized with an empty
    /// table and list, so that lookups give their ids.
    static LocalizeManager& Instance(Engine& engine);
    /// Makes the service and starts decoding its word table on a worker thread, for the first access
    /// to take: the table is the largest of the three, and is read while nothing waits for it.
    static void Prepare(Engine& engine);

    /// The text of the word in the current language, or the id itself when the table has no such
    /// word for that language. There is no fallback language; an absent text reads empty.
    std::string Convert(const std::string& wordId) const;
    /// As `Convert`, but a word whose text was never written gives nothing.
    std::optional<std::string> ConvertOptional(const std::string& wordId) const;

    /// Makes the language current and refreshes every active localized text.
    void ChangeLanguage(SupportedLanguage language);
    /// Every localized text component on an active object of the loaded scenes re-reads its text.
    void Refresh();

    /// The language in use.
    SupportedLanguage CurrentLanguage() const { return defaultLanguage_; }
    /// The languages offered to the player, in resource order.
    const std::vector<SupportedLanguage>& SupportedLanguages() const { return supportedLanguages_; }
    bool Initialized() const { return initialized_; }

    /// Told of every word id looked up, so that a check of the word table can gather the ids the
    /// running game really shows. Empty (the default) costs nothing.
    void SetLookupObserver(std::function<void(const std::string& wordId)> observer) {
        lookupObserver_ = std::move(observer);
    }

    explicit LocalizeManager(Engine& engine) : engine_(engine) {}

private:
    void Initialize();
    const Word* GetWord(const std::string& wordId, SupportedLanguage language) const;

    Engine& engine_;
    SupportedLanguage defaultLanguage_ = SupportedLanguage::English;
    std::vector<SupportedLanguage> supportedLanguages_;
    std::vector<LocalizeData> localizeDatas_;
    std::future<std::vector<LocalizeData>> preparedDatas_;
    bool tried_ = false;  ///< Initialization ran, whether or not it succeeded.
    bool initialized_ = false;
    std::function<void(const std::string& wordId)> lookupObserver_;
};

}  // namespace skarveld
