#include "ui/messages_control.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kGrown = 1.0f;  // canvas units short of full height that count as grown

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}
}  // namespace

void MessagesControl::OnStart() {
    for (const Ref<RectTransform>& box : MessageBoxes) {
        if (box) box->GameObject().SetActive(false);
    }
    lastBackButtonState = MessagesBackButton && MessagesBackButton->ActiveSelf();
}

void MessagesControl::OnUpdate() {
    if (!StopNewMessage) {
        // A tap first: it resets the timer, so a tap and the timer in one frame give one bubble.
        InputSystem* input = GetEngine().System<InputSystem>();
        if (input != nullptr && input->ButtonReleased("Fire1")) NewMessageBox();
        MessageTimer += Time().deltaTime;
        if (MessageTimer > kSecondsPerBubble) NewMessageBox();
    }
    GrowNewestBubble();
    BackButtonStep();
}

void MessagesControl::GrowNewestBubble() {
    if (OpenedBox < 0 || OpenedBox >= static_cast<int>(MessageBoxes.size())) return;
    RectTransform* box = MessageBoxes[static_cast<std::size_t>(OpenedBox)].Get();
    if (box == nullptr || box->SizeDelta().y >= TempBoxFirstSize.y - kGrown) return;
    float t = std::clamp(kGrowthRate * Time().deltaTime, 0.0f, 1.0f);
    box->SetSizeDelta(box->SizeDelta() + (TempBoxFirstSize - box->SizeDelta()) * t);
    if (RectTransform* panel = MessagePanel.Get()) {
        Vector2 size = panel->SizeDelta();
        size.y = std::max(MinimumPanelHeight, OpenedBoxTotalSize + PanelPadding);
        panel->SetSizeDelta(size);
    }
    // The newest bubble stays in view at the bottom of the page.
    if (ScrollView* scroll = MessageScroll.Get()) {
        scroll->SetContent(MessagePanel.Get());  // the page's scroll view serves whichever dialogue shows
        scroll->SetNormalizedPosition({0.0f, 0.0f});
    }
}

void MessagesControl::BackButtonStep() {
    bool allShown = AllBubblesShown();
    if (allShown == lastBackButtonState) return;
    lastBackButtonState = allShown;
    Show(MessagesBackButton, allShown);
}

void MessagesControl::NewMessageBox() {
    if (AllBubblesShown()) return;
    if (OpenedBox >= 0) {
        if (RectTransform* previous = MessageBoxes[static_cast<std::size_t>(OpenedBox)].Get()) {
            previous->SetSizeDelta(TempBoxFirstSize);
        }
    }
    ++OpenedBox;
    RectTransform* box = MessageBoxes[static_cast<std::size_t>(OpenedBox)].Get();
    if (box != nullptr) {
        box->GameObject().SetActive(true);
        TempBoxFirstSize = box->SizeDelta();
        // Bubbles stack down from the top of the page, one gap apart.
        box->SetAnchoredPosition({box->AnchoredPosition().x, -OpenedBoxTotalSize});
        OpenedBoxTotalSize += TempBoxFirstSize.y + kBubbleGap;
        box->SetSizeDelta({TempBoxFirstSize.x, 0.0f});
    }
    MessageTimer = 0.0f;
    TavessaWriting = !TavessaWriting;
    GameUiController* ui = gameUiController.Get();
    if (ui != nullptr) {
        // The other side starts typing.
        Show(ui->PhoneMessagesTextBoxYou, TavessaWriting);
        Show(ui->PhoneMessagesTextBoxTavessa, !TavessaWriting);
    }
    if (box != nullptr && StoperMessageBox.Get() == &box->GameObject()) StopNewMessage = true;
    if (ui != nullptr && ui->GameMainAudioSources) {
        const ClipRef& sound = TavessaWriting ? ui->TextRecive : ui->TextSend;
        if (sound) ui->GameMainAudioSources->PlayOneShot(sound);
    }
}

}  // namespace skarveld
