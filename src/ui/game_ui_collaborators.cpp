// The calls into the game's parts that are not in the scene yet: the radio, the phone, and the companion's
// dialogues. Each call has one place here, so that it is made where and when the
// switch or the button needs it and does nothing until its part joins the game.

#include "ui/game_ui_controller.h"

namespace skarveld {

// ---- radio ----
void GameUiController::RadioStart() {}
void GameUiController::RadioResume() {}
void GameUiController::RadioPause() {}

// ---- companion ----
void GameUiController::NotificationDismiss() {}
void GameUiController::OpenMessagesNotification() {}
void GameUiController::OpenIntroductionDialogue() {}

// ---- phone and settings ----
void GameUiController::PhoneClose() {}
void GameUiController::ApplySavedSettings() {}
void GameUiController::WallpaperRestore() {}
void GameUiController::RateUsCount() {}

}  // namespace skarveld
