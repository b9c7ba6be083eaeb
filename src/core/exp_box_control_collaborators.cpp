// The set payout's calls into the wallet and the rewarded adverts, kept apart so that they change in
// one place when the garage's wallet and the advert manager join the game.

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

// Without the advert manager no advert shows, so no reward arrives and nothing is paid.
void ExpBoxControl::ShowSetAdvert() {}

}  // namespace skarveld
