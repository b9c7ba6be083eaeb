#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class GameControl;
class GameUiController;
class Image;
class RacePoint;
class Text;

/// One row of the phone's mission page: a point's number, mode, reward and done mark, and the
/// button that takes the player there.
class MissionButton final : public Component {
public:
    void EnterDescription();
    /// Takes the player to the point, unless a mission, chase or payout is running.
    void GoRacePoint();

    Ref<RacePoint> MissionInfo;
    Ref<Text> MissionIndexText;
    Ref<Text> MissionModeText;
    Ref<Text> MissionRewardText;
    Ref<Image> MissionModeImage;
    Ref<Object> CompleteImage;

private:
    void OnEnable() override;

    Injected<GameUiController> gameUiController{this};
    Injected<GameControl> gameControl{this};
};

}  // namespace skarveld
