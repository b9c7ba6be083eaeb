#pragma once
/// The language drop-down of the settings page: offers the languages, switches the text and voice
/// language on a pick, stores the pick, and at game start chooses the language from the stored pick
/// or, on a first run, from the system language.

#include <functional>
#include <string>
#include <vector>

#include "localization/supported_language.h"
#include "platform/scene/component.h"

namespace skarveld {

/// The companion voice's language as the drop-down sets it. The voice lines connect `apply` when
/// they exist; until then setting it has no effect beyond the value kept here.
struct CharacterVoiceLanguage {
    int SelectedVoiceLanguageIndex = 2;  ///< Index 2 is the English voice.
    std::function<void(int index)> apply;

    void Set(int index) {
        SelectedVoiceLanguageIndex = index;
        if (apply) apply(index);
    }
};

/// What the component needs from a drop-down widget on its object.
struct DropdownWidget {
    std::function<void(const std::vector<std::string>& options)> setOptions;
    /// Moves the shown option without raising the widget's value-changed event.
    std::function<void(int index)> setShownIndex;
};

class UIFillDropdown final : public Component {
public:
    CharacterVoiceLanguage characterVoiceControl;
    /// The language chosen at start-up or by the player.
    SupportedLanguage SelectedLanguageValue = SupportedLanguage::English;

    /// Applies the chosen language again, so that a screen shown now follows it.
    void ChangeTextLanguage();
    /// The start-up choice of text and voice language: the stored pick, or on a first run the
    /// system language. Writes nothing.
    void GameStartLanguageCheck();
    /// The drop-down's value-changed event: the player picked the option at that position.
    void OnValueChanged(int option);

    /// Binds the drop-down widget of this object and shows it the options and the language in use.
    /// Without a widget the component offers nothing and receives no pick.
    void BindWidget(DropdownWidget widget);

    /// The option labels: the names of the offered languages, in order.
    const std::vector<std::string>& Options() const { return _enumOptions; }
    /// The option the drop-down shows: the position laid out in the scene until the language in
    /// use is known.
    int shownIndex = 0;

    /// The voice index of a text language (2, the English voice, for most).
    static int VoiceIndexOf(SupportedLanguage language);
    /// The language restored from a stored position.
    static SupportedLanguage LanguageAtStoredPosition(int position);
    /// The language a system language code ("pt", "zh") starts a first run in.
    static SupportedLanguage LanguageOfSystem(const std::string& languageCode);

private:
    void OnAwake() override;
    void ShowLanguageInUse();

    std::vector<std::string> _enumOptions;
    DropdownWidget widget_;
};

}  // namespace skarveld
