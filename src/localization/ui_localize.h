#pragma once
/// Shows the word of its id in the current language on the text widget of its object.

#include <functional>
#include <string>

#include "localization/ilocalize.h"
#include "platform/scene/component.h"

namespace skarveld {

class UILocalize final : public Component, public ILocalize {
public:
    std::string wordId;  ///< Set on the scene object: a word id of the table.

    /// What the text widget shows: the text laid out in the scene, then the last one written.
    std::string text;
    /// Writes into the object's text widget; the widget binds it. Unbound, the object has no text
    /// widget and nothing is written.
    std::function<void(const std::string& text)> setText;

    /// Takes the word in the current language. An empty word keeps the text shown; a word whose
    /// text was never written clears it.
    void UpdateLocalize() override;

private:
    /// Binds the text widget of its object, unless something bound `setText` already, and shows the word.
    void OnAwake() override;
    void OnEnable() override;
};

}  // namespace skarveld
