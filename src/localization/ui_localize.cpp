#include "localization/ui_localize.h"

#include "localization/localize_manager.h"
#include "platform/widgets/text.h"

namespace skarveld {

void UILocalize::OnAwake() {
    if (!setText) {
        if (Text* widget = GetComponent<Text>()) {
            text = widget->GetText();
            setText = [this, label = Ref<Text>(widget)](const std::string& shown) {
                Text* live = label.Get();
                if (live == nullptr) return;
                // A sentence that opens with a key or a name still reads in its language's direction.
                const bool rightToLeft = ReadsRightToLeft(LocalizeManager::Instance(GetEngine()).CurrentLanguage());
                live->SetDirection(rightToLeft ? TextDirection::RightToLeft : TextDirection::Auto);
                live->SetText(shown);
            };
        }
    }
    UpdateLocalize();
}

// A text hidden while the language changed catches up when it shows again.
void UILocalize::OnEnable() { UpdateLocalize(); }

void UILocalize::UpdateLocalize() {
    const std::optional<std::string> converted = LocalizeManager::Instance(GetEngine()).ConvertOptional(wordId);
    if (!setText) return;
    if (converted && converted->empty()) return;  // an untranslated blank keeps the laid-out text
    text = converted.value_or(std::string());
    setText(text);
}

}  // namespace skarveld
