#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class AdManager;
class GameUiController;
class GarageController;

/// The earn-a-car chain, a row of steps each opened by one watched advert, the last of which gives
/// a free car; and the coin rewards of the adverts that pay coins. Every request names what it pays,
/// so an advert that never showed leaves nothing behind for the next one.
class EarnCarControl final : public Component {
public:
    /// Catalogue position of the car that the finished chain gives.
    static constexpr int kEarnedCarPosition = 38;
    static constexpr float kEarnedCarDelay = 1.0f;  // s between the last step and the gift

    void EarnCarCanvasCanvasOpen();
    void EarnCarCanvasCanvasClose();
    /// The step buttons' handler: the step is the button's position among its siblings.
    void EarnCarButtonClick(Object& buttonSiblingIndex);
    void EarnCarButtonChecker();
    /// Asks for an advert that pays these coins once watched (double coins, free coins).
    void ShowCoinAdvert(int coins);

    int StepCount() const { return static_cast<int>(EarnCarButton_Lock.size()); }

    std::vector<Ref<Object>> EarnCarButton_Lock;
    std::vector<Ref<Object>> EarnCarButton_Unlock;
    std::vector<Ref<Object>> EarnCarButton_Complete;
    int TempStatus = 0;
    Ref<Object> EarnCar_GarageButton;
    Ref<Object> earnCarPanel;

    Injected<GameUiController> gameUiController{this};
    Injected<GarageController> garageController{this};
    Injected<AdManager> adManager{this};

private:
    void OnStart() override;
    void PayCoins(int coins);
    void EarnCarComplete(int step);
    void EarnedCarBuyAnimation();
    void SetCameraRigShown(bool shown);
};

}  // namespace skarveld
