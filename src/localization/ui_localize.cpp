#include "localization/ui_localize.h"

#include "localization/localize_manager.h"
#include "platform/widgets/text.h"

namespace skarveld {

void UILocalize::OnAwake() {
    if (!setText) {
        if (Text* widget = GetComponent<Text>()) {
            text = widget->GetText();
            setText = [label = Ref<Text>(widget)](const std::string& shown) {
                if (Text* live = label.Get()) live->SetText(shown);
            };
        }
    }
    UpdateLocalize();
}

void UILocalize::UpdateLocalize() {
    const std::optional<std::string> converted = LocalizeManager::Instance(GetEngine()).ConvertOptional(wordId);
    if (!setText) return;
    if (converted && converted->empty()) return;  // an untranslated blank keeps the laid-out text
    text = converted.value_or(std::string());
    setText(text);
}

}  // namespace skarveld
