#include "localization/ui_localize.h"

#include "localization/localize_manager.h"

namespace skarveld {

void UILocalize::UpdateLocalize() {
    const std::optional<std::string> converted = LocalizeManager::Instance(GetEngine()).ConvertOptional(wordId);
    if (!setText) return;
    if (converted && converted->empty()) return;  // an untranslated blank keeps the laid-out text
    text = converted.value_or(std::string());
    setText(text);
}

}  // namespace skarveld
