/*
 * Fills one row of the phone's mission page from its point when the row is enabled, and on a press
 * spawns the player at that point and puts the phone away. OnEnable reads MissionInfo without a
 * test, so the point has to be set before the row is enabled.
 */
#include "missions/mission_button.h"

#include "core/game_control.h"
#include "localization/localize_manager.h"
#include "missions/mission_modes.h"
#include "missions/race_point.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

void MissionButton::OnEnable() {
    if (MissionIndexText) MissionIndexText->SetText(std::to_string(GameObject().SiblingIndex() + 1));
    EnterDescription();
    RacePoint& point = *MissionInfo;
    if (MissionRewardText) MissionRewardText->SetText(std::to_string(point.Reward));
    if (MissionModeImage && point.RaceModeSprite) MissionModeImage->SetSprite(point.RaceModeSprite);
    // The done mark is the reverse of the point's new icon: it shows when that icon is hidden or
    // absent.
    if (CompleteImage) CompleteImage->SetActive(!(point.MapIconIsNew && point.MapIconIsNew->ActiveSelf()));
}

void MissionButton::EnterDescription() {
    const MissionModeRules& rules = MissionInfo->Rules();
    if (rules.nameWord == nullptr || !MissionModeText) return;
    MissionModeText->SetText(LocalizeManager::Instance(GetEngine()).Convert(rules.nameWord));
}

void MissionButton::GoRacePoint() {
    if (!gameControl || gameControl->OnRace) return;
    gameControl->SpawnPlayer(MissionInfo->GameObject());
    // The car lands standing still in the point with the phone put away, so the point accepts it.
    if (GameUiController* ui = gameUiController.Get()) {
        ui->PhoneMissionBack();
        ui->PhoneCloseButton();
    }
}

}  // namespace skarveld
