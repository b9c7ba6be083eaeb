// The companion's dialogues on the messages page: the introduction with its first-car choice, the
// dialogue cycle, and the call notification that offers the next dialogue in free driving.

#include "garage/garage_controller.h"
#include "localization/localize_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"
#include "ui/messages_control.h"

namespace skarveld {

namespace {
constexpr float kDialogueInterval = 120.0f;    // s of free driving between two calls
constexpr float kIgnoredCallInterval = 50.0f;  // s until a declined call comes again
constexpr float kNotificationShown = 10.0f;    // s an unanswered call rings
constexpr int kVoiceCompanionMessage = 4;      // the companion's voice line for a call

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

int CurrentDialogue() { return SaveManager::GetInt(SaveKeys::kDialogue, 0); }
}  // namespace

MessagesControl* GameUiController::DialogueAt(int index) const {
    if (index < 0 || index >= static_cast<int>(DialoguePanels.size())) return nullptr;
    return DialoguePanels[static_cast<std::size_t>(index)].Get();
}

void GameUiController::SetDialogueComplete(int dialogue) {
    SaveManager::SetInt(SaveKeys::DialogueIsComplete(dialogue), 1);
}

void GameUiController::OpenMessagesDialogue() {
    PhoneOpenButton();
    PhoneMessagesButton();
    for (const Ref<MessagesControl>& panel : DialoguePanels) {
        if (panel) panel->GameObject().SetActive(false);
    }
    // A saved index without a panel shows none, and the phone stays usable.
    if (MessagesControl* current = DialogueAt(CurrentDialogue())) {
        current->GameObject().SetActive(true);
        TempDialoguePanel = &current->GameObject();
    }
}

void GameUiController::OpenIntroductionDialogue() { OpenMessagesDialogue(); }

void GameUiController::PhoneMessagesButton() {
    ShowMenuPage(PhoneMessagesPanel, true);
    if (SaveManager::HasKey(SaveKeys::kFirstOpen) && CurrentDialogue() == 0) {
        SetDialogueComplete(0);
        NextDialogueOpen();
    }
    if (!TempDialoguePanel) {
        int current = CurrentDialogue();
        SetDialogueComplete(current);
        if (MessagesControl* panel = DialogueAt(current)) {
            panel->GameObject().SetActive(true);
            TempDialoguePanel = &panel->GameObject();
        }
        DialogueTimer = kDialogueInterval;
    }
    LanguageRefresh();
}

void GameUiController::PhoneMessagesBack() { ShowMenuPage(PhoneMessagesPanel, false); }

void GameUiController::NextDialogueOpen() {
    const int count = static_cast<int>(DialoguePanels.size());
    const int current = CurrentDialogue();
    if (current < count - 1) {
        if (SaveManager::GetInt(SaveKeys::DialogueIsComplete(current), 0) == 1) {
            SaveManager::SetInt(SaveKeys::kDialogue, current + 1);
        }
        return;
    }
    // After the last dialogue the cycle starts again at 1; the introduction is never offered again.
    for (int i = 1; i < count; ++i) SaveManager::SetInt(SaveKeys::DialogueIsComplete(i), 0);
    SaveManager::SetInt(SaveKeys::kDialogue, 1);
}

void GameUiController::OpenMessagesNotification() {
    DialogueTimer = kDialogueInterval;
    NextDialogueOpen();
    Show(NotificationPanel, true);
    if (GameMainAudioSources && PhoneRingstone) GameMainAudioSources->PlayOneShot(PhoneRingstone);
    if (Text* text = NotificationText.Get()) {
        MessagesControl* current = DialogueAt(CurrentDialogue());
        text->SetText(current != nullptr ? LocalizeManager::Instance(GetEngine()).Convert(current->NotificationText)
                                         : std::string());
    }
    NotificationCloseTimer = kNotificationShown;
    VoiceLine(kVoiceCompanionMessage);
}

void GameUiController::NotificationYes() {
    DialogueTimer = kDialogueInterval;
    Show(NotificationPanel, false);
    OpenMessagesDialogue();
    SetDialogueComplete(CurrentDialogue());
}

void GameUiController::NotificationNo() {
    DialogueTimer = kIgnoredCallInterval;
    Show(NotificationPanel, false);
}

void GameUiController::NotificationDismiss() { NotificationNo(); }

void GameUiController::MessagesFirstCarSelectButton(int CarCode) {
    PhoneMessagesBack();
    PhoneCloseButton();
    OpenGarage();
    if (GarageController* garage = garageController.Get()) {
        garage->CarChange_Manual(CarCode);
        garage->SelectedCarPrice = 0;  // the first car is a gift
        garage->CarBuyButton();
    }
    for (const Ref<Button>& button : FirstCarButtons) {
        if (button) button->SetInteractable(false);
    }
    SaveManager::SetInt(SaveKeys::kLastNormalCar, CarCode);
}

void GameUiController::ContinueIntroduction() {
    PhoneOpenButton();
    PhoneMessagesButton();
    if (MessagesControl* current = DialogueAt(CurrentDialogue())) {
        current->StoperMessageBox = Ref<Object>();
        current->StopNewMessage = false;
    }
}

// The garage ends the first car's presentation here: the introduction goes on.
void GarageController::ContinueIntroductionDialogue() {
    if (GameUiController* ui = gameUiController.Get()) ui->ContinueIntroduction();
}

}  // namespace skarveld
