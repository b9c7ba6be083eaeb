/*
 * Fills the language drop-down, applies the player's choice and restores it at game start. The
 * options are the names of the languages LocalizeManager offers, and a choice travels from option
 * index to name to language, then to the texts, the save and the voice control. What is saved is
 * the option's position, which the start check reads back through kStartUpLanguages. The two lists
 * must therefore agree in order for a choice to come back as the same language.
 */
#include "localization/ui_fill_dropdown.h"

#include <array>
#include <utility>

#include "localization/localize_manager.h"
#include "platform/system/log.h"
#include "platform/widgets/dropdown.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {

using enum SupportedLanguage;

/// The offered languages in drop-down order; a stored position restores the language here.
constexpr std::array kStartUpLanguages = {English,   Turkish,           Arabic,   French,  German, Indonesian, Italian,
                                          Japanese,  Portuguese,        Russian,  Spanish, Polish, Swedish,    Thai,
                                          Ukrainian, ChineseSimplified, Hungarian};

// The voice for each text language not listed in kVoiceIndices; Italian and Japanese, for
// instance, get 2.
constexpr int kEnglishVoice = 2;
constexpr std::array<std::pair<SupportedLanguage, int>, 9> kVoiceIndices = {{
    {Arabic, 0},
    {German, 1},
    {Spanish, 3},
    {French, 4},
    {Indonesian, 5},
    {Portuguese, 6},
    {Russian, 7},
    {Ukrainian, 7},
    {Turkish, 8},
}};

/// System languages that start a first run in a language of their own; every other one gives English.
constexpr std::array<std::pair<std::string_view, SupportedLanguage>, 17> kSystemLanguages = {{
    {"en", English},
    {"tr", Turkish},
    {"ar", Arabic},
    {"fr", French},
    {"de", German},
    {"id", Indonesian},
    {"in", Indonesian},  // "in" is the older code of Indonesian
    {"it", Italian},
    {"ja", Japanese},
    {"pt", Portuguese},
    {"ru", Russian},
    {"es", Spanish},
    {"sv", Swedish},
    {"th", Thai},
    {"uk", Ukrainian},
    {"hu", Hungarian},
    {"zh", ChineseSimplified},  // simplified and traditional alike
}};

}  // namespace

// Several languages may share a voice, as Russian and Ukrainian share 7, so a voice index does not
// tell the text language.
int UIFillDropdown::VoiceIndexOf(SupportedLanguage language) {
    for (const auto& [text, voice] : kVoiceIndices) {
        if (text == language) return voice;
    }
    return kEnglishVoice;
}

// Position 2 gives Arabic and 16 Hungarian; a negative position or one from 17 up gives English.
// Reordering kStartUpLanguages changes what positions already saved mean.
SupportedLanguage UIFillDropdown::LanguageAtStoredPosition(int position) {
    if (position < 0 || position >= static_cast<int>(kStartUpLanguages.size())) return English;
    return kStartUpLanguages[static_cast<std::size_t>(position)];
}

// Compares the whole code exactly: "de" gives German, while a code with a region such as "de-DE"
// matches no row and gives English.
SupportedLanguage UIFillDropdown::LanguageOfSystem(const std::string& languageCode) {
    for (const auto& [code, language] : kSystemLanguages) {
        if (code == languageCode) return language;
    }
    return English;
}

// Collects the option names first, since both ways of reaching a widget below send them on. Asking
// for the service here creates it if need be, so an undecodable resource can throw out of this
// call.
void UIFillDropdown::OnAwake() {
    _enumOptions.clear();
    for (SupportedLanguage language : LocalizeManager::Instance(GetEngine()).SupportedLanguages())
        _enumOptions.push_back(LanguageName(language));
    // A widget bound earlier is kept; only without one is a Dropdown component looked for.
    if (!widget_.setOptions) {
        if (Dropdown* dropdown = GetComponent<Dropdown>()) {
            // The callbacks hold a Ref and ask it at each call, so they do nothing once it no
            // longer gives a drop-down.
            Ref<Dropdown> shown(dropdown);
            dropdown->OnValueChanged().AddListener([this](int option) { OnValueChanged(option); });
            BindWidget({[shown](const std::vector<std::string>& options) {
                            if (Dropdown* live = shown.Get()) live->SetOptions(options);
                        },
                        [shown](int index) {
                            if (Dropdown* live = shown.Get()) live->SetValueWithoutNotify(index);
                        }});
            // BindWidget has already sent the options and the shown position.
            return;
        }
    }
    if (widget_.setOptions) widget_.setOptions(_enumOptions);
    ShowLanguageInUse();
}

// May run before OnAwake: the options are then still empty, and OnAwake sends the filled list to
// the widget bound here.
void UIFillDropdown::BindWidget(DropdownWidget widget) {
    widget_ = std::move(widget);
    if (widget_.setOptions) widget_.setOptions(_enumOptions);
    ShowLanguageInUse();
}

// Finds the current language by name among the options and shows its position. If it is not
// offered, shownIndex and the widget stay as they are.
void UIFillDropdown::ShowLanguageInUse() {
    // Only once the service exists is there a language in use; the laid-out position stays till then.
    const LocalizeManager* service = GetEngine().System<LocalizeManager>();
    // Uses System rather than Instance, which would create the service and read its resources just
    // to show a position.
    if (service == nullptr) return;
    const std::string name = LanguageName(service->CurrentLanguage());
    for (std::size_t index = 0; index < _enumOptions.size(); ++index) {
        if (_enumOptions[index] != name) continue;
        shownIndex = static_cast<int>(index);
        if (widget_.setShownIndex) widget_.setShownIndex(shownIndex);
        return;
    }
}

// Carries out a choice made in the widget. The index is checked first, so a refused option changes
// neither the texts nor the save.
void UIFillDropdown::OnValueChanged(int option) {
    if (option < 0 || option >= static_cast<int>(_enumOptions.size())) {
        Log::Warning("The language drop-down reported option {} of {}; ignored", option, _enumOptions.size());
        return;
    }
    // An offered language outside the enumeration is listed under its number, such as "99", which
    // is no language name, and so choosing it gives English.
    const SupportedLanguage language = LanguageNamed(_enumOptions[static_cast<std::size_t>(option)]).value_or(English);
    shownIndex = option;
    LocalizeManager::Instance(GetEngine()).ChangeLanguage(language);
    // Stores the position in _enumOptions, not the language's number: choosing the third option
    // saves 2.
    SaveManager::SetInt(SaveKeys::kSelectedLanguage, option);
    SelectedLanguageValue = language;
    characterVoiceControl.Set(VoiceIndexOf(language));
}

// Picks the starting language from the saved position or, when none is saved, from the system
// language. The system's language is not saved here, so until a choice is made each start asks the
// system again.
void UIFillDropdown::GameStartLanguageCheck() {
    SupportedLanguage language = English;
    if (SaveManager::HasKey<int>(SaveKeys::kSelectedLanguage)) {
        language = LanguageAtStoredPosition(SaveManager::GetInt(SaveKeys::kSelectedLanguage, 0));
    } else {
        language = LanguageOfSystem(GetEngine().Application().systemLanguage);
    }
    SelectedLanguageValue = language;
    characterVoiceControl.Set(VoiceIndexOf(language));
    // Reads SelectedLanguageValue, so it must follow the assignment above. It also makes sure the
    // service exists and holds the new language, which ShowLanguageInUse needs to find the right
    // position.
    ChangeTextLanguage();
    ShowLanguageInUse();
}

void UIFillDropdown::ChangeTextLanguage() {
    LocalizeManager::Instance(GetEngine()).ChangeLanguage(SelectedLanguageValue);
}

}  // namespace skarveld
