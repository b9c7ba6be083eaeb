#include "content/screens/hud_keys.h"

#include <algorithm>
#include <optional>

#include "content/garage/garage_screens.h"
#include "content/garage/pass_screen.h"
#include "content/phone/phone_screens.h"
#include "content/screens/game_hud.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

namespace {
struct KeyBinding {
    Key key;
    std::optional<PadButton> pad;
    const char* button;
};

// Space and shift belong to the car (handbrake, nitro); the pad's south and east buttons too. A key
// presses the first of its buttons that can be pressed: Escape leaves the pause, then a prompt, then
// the teleport question and the big map, then steps back through the phone, the season pass and the
// garage's pages and out of the garage, and only pauses when none of them shows; Tab takes the phone out and puts it
// away.
const KeyBinding kBindings[] = {
    {Key::Escape, PadButton::Start, PhoneWidgets::kResume},
    {Key::Escape, std::nullopt, PhoneWidgets::kRateLater},
    {Key::Escape, std::nullopt, PhoneWidgets::kPromotionLater},
    {Key::Escape, std::nullopt, PhoneWidgets::kNavigatorNo},
    {Key::Escape, std::nullopt, PhoneWidgets::kBigMapClose},
    {Key::Escape, std::nullopt, PhoneWidgets::kBackEvent},
    // The season pass and the garage's pages lie over the HUD: Escape closes the topmost of them
    // before it could pause the game under them.
    {Key::Escape, std::nullopt, PassButtons::kClaimClose},
    {Key::Escape, std::nullopt, PassButtons::kClose},
    {Key::Escape, std::nullopt, GarageButtons::kNotEnoughClose},
    {Key::Escape, std::nullopt, GarageButtons::kShopClose},
    {Key::Escape, std::nullopt, GarageButtons::kPartBack},
    {Key::Escape, std::nullopt, GarageButtons::kModifyBack},
    {Key::Escape, std::nullopt, GarageButtons::kCarListDrive},  // the car list and the garage's menu lead out
    {Key::Escape, std::nullopt, HudButtons::kBackToCity},
    {Key::C, PadButton::North, HudButtons::kCamera},
    {Key::Q, PadButton::West, HudButtons::kDriftMode},
    {Key::Tab, PadButton::Back, PhoneWidgets::kHome},  // the key that brought the phone puts it away
    {Key::Tab, PadButton::Back, HudButtons::kPhone},
    {Key::Escape, PadButton::Start, HudButtons::kPause},
    {Key::G, PadButton::DpadUp, HudButtons::kGarage},
    {Key::P, PadButton::DpadDown, HudButtons::kPass},
    {Key::Return, PadButton::RightShoulder, HudButtons::kReady},
    {Key::Return, PadButton::RightShoulder, HudButtons::kContinue},
    {Key::Return, PadButton::RightShoulder, HudButtons::kBackToCity},
    {Key::Backspace, PadButton::LeftShoulder, HudButtons::kCancelMission},
};
}  // namespace

void HudKeys::OnUpdate() {
    InputSystem* input = GetEngine().System<InputSystem>();
    WidgetSystem* widgets = GetEngine().System<WidgetSystem>();
    // Typing owns the keys, also in the frame whose Escape or Enter ends the typing.
    if (input == nullptr || widgets == nullptr || widgets->Focused() != nullptr || input->TextInputActive()) return;
    // Buttons pressed in this frame are collected first, so one press cannot open a panel and then
    // press the button that the panel shows.
    std::vector<Button*> pressed;
    std::vector<Key> used;
    for (const KeyBinding& binding : kBindings) {
        if (std::find(used.begin(), used.end(), binding.key) != used.end()) continue;
        if (!input->KeyPressed(binding.key) && !(binding.pad && input->PadPressed(*binding.pad))) continue;
        Object* widget = widgets->FindWidget(binding.button);
        Button* button = widget != nullptr ? widget->GetComponent<Button>() : nullptr;
        if (button != nullptr && widget->ActiveInHierarchy() && button->IsInteractable()) {
            pressed.push_back(button);
            used.push_back(binding.key);
        }
    }
    for (Button* button : pressed) button->OnClick().Invoke();
}

}  // namespace skarveld
