// The set payout's call into the garage's wallet.

#include "core/exp_box_control.h"
#include "garage/garage_controller.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

void ExpBoxControl::PayCoins(int coins) {
    // The wallet refreshes the garage's and the city's coin texts; without a garage the coins still count.
    if (GarageController* garage = garageController.Get()) {
        garage->CoinAdd(coins);
        return;
    }
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + coins);
}

}  // namespace skarveld
