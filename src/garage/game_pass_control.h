#pragma once

#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

enum class PassPrizeKind;
class GamePassButtons;
class GameUiController;
class GarageController;
class Image;
class PlayServicesControl;
class Slider;
class Text;

/// The season pass: 24 levels reached by the player's experience, each with a reward on the free
/// and the gold track that the player claims one by one or all at once.
class GamePassControl final : public Component {
public:
    // ---- collaborators ----
    Injected<GameUiController> gameUiController{this};
    Injected<GarageController> garageController{this};
    Injected<PlayServicesControl> playServicesControl{this};

    // ---- the scrolling list of reward buttons ----
    Ref<Object> ButtonClose_RightTarget;  ///< right edge of the visible part of the list
    Ref<Object> ButtonClose_LeftTarget;   ///< left edge
    std::vector<Ref<GamePassButtons>> GP_Buttons;
    Ref<GamePassButtons> Temp_GPButtonForGiveReward;  ///< the button whose reward `GiveReward` grants

    // ---- looks ----
    Color CollectedColor;
    Color CollectColor;
    Color LockedColor;
    Color ActiveLevelPointColor;
    Ref<Slider> PassProgressSlider;            ///< the level plus the fraction of its span
    std::vector<Ref<Image>> LevelPointImages;  ///< dot i stands for level i + 1

    // ---- claim animation ----
    Ref<Object> ClaimAnimationPanel;
    Ref<Object> CloneRewardButtonParentForAnim;

    // ---- texts ----
    Ref<Text> PassLevelText;
    Ref<Text> PassExpText;
    Ref<Text> FinishLevelText;  ///< the mission result panel's pass widgets, written by the mission finish
    Ref<Text> FinishExpText;
    Ref<Object> FinishGoldPass;
    Ref<Object> FinishSilverPass;
    Ref<Object> gamePassPanel;

    void GamePassCanvasOpen();
    void GamePassCanvasClose();
    /// Recomputes the level from the experience, raises the saved level and marks reached rewards.
    void LevelControl();
    /// Redraws every button from the saved reward states.
    void RewardStatusControl();
    /// Claims the reward of a button when it is collectable.
    // NOLINTNEXTLINE(readability-identifier-naming): the name every caller knows it by
    void GP_RewardButtonClick(GamePassButtons* ClickedButton);
    /// Grants the reward of `Temp_GPButtonForGiveReward`.
    void GiveReward();
    void CollectAll();

    /// The copy of the last claimed button shown by the claim animation; empty before the first.
    Object* ClaimedCopy() const { return ClonedButton.Get(); }
    bool CollectingAll() const { return CollectAllActive; }

private:
    void OnStart() override;

    void GrantPrize(bool freeTrack, int level);
    void GrantPart(PassPrizeKind kind, int item);
    void PlayClaimAnimation(GamePassButtons& button);
    void PlayClick();
    /// The camera rig now in use: the garage's menu camera or the city's rig.
    Object* ActiveCameraRig() const;
    /// Posts a newly reached level to the player-level leaderboard.
    void PostLevel(int level);
    /// A plain decimal number: whole values without a fraction.
    static std::string PlainNumber(float value);

    Ref<Object> ClonedButton;
    bool CollectAllActive = false;
};

}  // namespace skarveld
