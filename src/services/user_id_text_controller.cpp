/*
 * Shows the player's id in a field, copies it to the clipboard without its label, and fades out a
 * notice that confirms the copy. The copy sets isCopied, and the frame step clears it when the
 * fade ends.
 */
#include "services/user_id_text_controller.h"

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/text.h"
#include "services/play_services_control.h"

namespace skarveld {

namespace {
constexpr std::string_view kIdLabel = "ID: ";
const Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void UserIDTextController::OnEnable() {
    if (Text* label = copiedText.Get()) label->SetColor(kClearWhite);
    std::string id = playServicesControl ? playServicesControl->playerID : std::string();
    if (InputField* field = inputField.Get()) field->SetTextWithoutNotify(std::string(kIdLabel) + id);
}

void UserIDTextController::CopyToClipboard(const std::string& textToCopy) {
    if (textToCopy.empty()) return;
    std::string id = textToCopy;
    // The search resumes at the same position because erasing moves the rest of the text there;
    // "ID: 42" becomes "42".
    for (std::size_t at = id.find(kIdLabel); at != std::string::npos; at = id.find(kIdLabel, at))
        id.erase(at, kIdLabel.size());
    if (InputSystem* input = GetEngine().System<InputSystem>()) input->GetDesktop().SetClipboardText(id);
    isCopied = true;
    if (Text* label = copiedText.Get()) label->SetColor(kWhite);
}

void UserIDTextController::OnUpdate() {
    Text* label = copiedText.Get();
    if (!isCopied || label == nullptr) return;
    // Capped at 1 so a long frame lands on the target instead of overshooting: speed 5 over 0.1 s
    // moves half the remaining way.
    float step = std::clamp(lerpSpeed * Time().deltaTime, 0.0f, 1.0f);
    Color color = label->GetColor();
    const Color& target = copiedNoneAlphaColor;
    color = {color.r + (target.r - color.r) * step, color.g + (target.g - color.g) * step,
             color.b + (target.b - color.b) * step, color.a + (target.a - color.a) * step};
    // Each step covers only part of the distance, so a threshold ends the fade. The target's alpha
    // must not lie above it, or the fade would never finish.
    if (color.a <= kHiddenAlpha) {
        isCopied = false;
        color = kClearWhite;
    }
    label->SetColor(color);
}

}  // namespace skarveld
