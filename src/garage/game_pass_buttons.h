#pragma once

#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace skarveld {

class CanvasGroup;
class GamePassControl;
class Image;
class Text;

/// One reward button of the season pass, on the free or the gold track of one level. It fades in
/// while it lies inside the visible part of the scrolling list and vanishes outside it.
class GamePassButtons final : public Component {
public:
    static constexpr float kFadeRate = 4.0f;  // 1/s, share of the remaining alpha covered per second

    Injected<GamePassControl> gamePassControl{this};
    bool isFreeReward = true;  ///< free track when true, gold track when false
    int RewardLevel = 1;       ///< 1 to 24
    Ref<Text> ButtonThinText;
    Ref<Text> ButtonBoldText;
    Ref<Image> ButtonStatusImage;
    Ref<Object> RewardLock;
    /// The recipe of the button's look without this component; the claim animation builds its copy
    /// of the button from it.
    Template Look;

    CanvasGroup* Group() const { return Button_CG.Get(); }

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<CanvasGroup> Button_CG;
};

}  // namespace skarveld
