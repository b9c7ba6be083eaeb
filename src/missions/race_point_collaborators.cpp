// The mission point's calls into parts of the game that join the scene later: traffic, the game
// services and the season pass. Each call is made where the mission needs it and does nothing until
// its part is there.

#include "missions/race_point.h"
#include "platform/system/number_format.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

// ---- the wallet: the garage's coin payment, until the garage takes it over ----
void RacePoint::PayCoins(int amount) {
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + amount);
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && ui->TotalCoinTextInGame) {
        ui->TotalCoinTextInGame->SetText(NumberFormat::Grouped(SaveManager::GetInt(SaveKeys::kTotalCoin, 0)));
    }
}

// ---- traffic ----
void RacePoint::HideTraffic(bool hidden) { (void)hidden; }
void RacePoint::ResetTraffic() {}

// ---- game services and the season pass ----
void RacePoint::ReportWin() {}
void RacePoint::SubmitLevel(int level) { (void)level; }
void RacePoint::PassWidgets() {}

}  // namespace skarveld
