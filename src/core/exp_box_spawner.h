#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class ExpBoxControl;
class GameUiController;

/// One box place: a random box of silver, gold or diamond stands here until the player drives through
/// it, and a new one comes two minutes later.
class ExpBoxSpawner final : public Component {
public:
    static constexpr float kRespawnDelay = 120.0f;  // s without a box after one was collected

    /// Collects the standing box; nothing happens when none stands.
    void BoxCollect();

    int BoxType = 0;  ///< `ExpBoxControl::BoxTypes` of the box now standing
    int RandomBox = 0;
    float BoxRespawnTimer = 0.0f;  ///< s until a new box may appear
    Ref<Object> SpawnedBox;

private:
    void OnStart() override;
    void OnUpdate() override;
    void PlaceBox();

    Injected<GameUiController> gameUiController{this};
    Injected<ExpBoxControl> expBoxControl{this};
};

}  // namespace skarveld
