#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class AdManager;
class CharacterVoiceControl;
class EarnCarControl;
class GameUiController;
class GarageController;
class Text;

/// Counts the experience boxes of each kind that the player collects and pays a set of every ten, at
/// once or multiplied after a rewarded advert.
class ExpBoxControl final : public Component {
public:
    enum BoxTypes { Silver = 0, Gold = 1, Diamond = 2 };
    static constexpr int kBoxTypeCount = 3;

    /// Counts one collected box of that kind.
    void NewBoxColleted(int CollectedBoxType);
    /// The set panel's buttons: 1 pays now, another value pays that many times after an advert.
    void CollectBox_Button(int Value);  // NOLINT(readability-identifier-naming): the name its buttons and callers use
    /// Pays every complete set.
    void BoxRewardedComplete();
    void AllBoxCollected();
    void BoxCollectPanel_Open();  // NOLINT(readability-identifier-naming): the name its buttons and callers use

    int SilverBoxCount = 0;
    int GoldBoxCount = 0;
    int DiamondBoxCount = 0;
    Ref<Object> BoxBigPanel;
    Ref<Object> BoxCollectPanel;
    Ref<Text> SilverBoxText;
    Ref<Text> GoldBoxText;
    Ref<Text> DiamondBoxText;
    Ref<Text> SilverBoxBigText;
    Ref<Text> GoldBoxBigText;
    Ref<Text> DiamondBoxBigText;
    int BoxTrashold = 10;  ///< boxes in a set
    bool RewardedAdInvited_ExpBox = false;
    int RewardedMultiply = 1;

private:
    void OnStart() override;
    int& Count(int kind);
    /// The kind's counter text, "10/3", on the HUD and on the set panel.
    void WriteTexts(int kind);
    void WriteTexts(int kind, const std::string& text);
    /// Coins through the wallet, so that the coin texts follow.
    void PayCoins(int coins);
    void ShowSetAdvert();

    Injected<GameUiController> gameUiController{this};
    Injected<GarageController> garageController{this};
    Injected<EarnCarControl> earnCarControl{this};
    Injected<AdManager> adManager{this};
    Injected<CharacterVoiceControl> adContcharacterVoiceControlrol{this};
};

}  // namespace skarveld
