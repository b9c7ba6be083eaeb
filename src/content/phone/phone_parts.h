#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class GameUiController;

/// The big map's target buttons: one on each spawn point of the city, made once the map scenes have
/// brought them, each offering a teleport there.
class BigMapTargets final : public Component {
public:
    Ref<GameUiController> ui;

private:
    void OnEnable() override;
    std::size_t made_ = 0;
};

/// Hides its object a while after each time it is shown.
class PanelAutoHide final : public Component {
public:
    float seconds = 4.0f;

private:
    void OnEnable() override;
    void Hide();
};

}  // namespace skarveld
