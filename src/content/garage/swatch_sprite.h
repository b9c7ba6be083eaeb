#pragma once

#include <functional>

#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace skarveld {

/// Draws the picture of a swatch the first time it is shown, so that pages the player never opens
/// cost nothing.
class SwatchSprite final : public Component {
public:
    std::function<Picture()> draw;

    bool Drawn() const { return drawn_; }

private:
    void OnEnable() override;

    bool drawn_ = false;
};

}  // namespace skarveld
