// The set payout's call into the wallet, kept apart so that it changes in one place when the garage's
// wallet joins the game.

#include "core/exp_box_control.h"
#include "platform/system/number_format.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

void ExpBoxControl::PayCoins(int coins) {
    const int total = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + coins;
    SaveManager::SetInt(SaveKeys::kTotalCoin, total);
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && ui->TotalCoinTextInGame) {
        ui->TotalCoinTextInGame->SetText(NumberFormat::Grouped(total));
    }
}

}  // namespace skarveld
