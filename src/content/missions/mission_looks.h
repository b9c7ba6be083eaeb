#pragma once

#include "missions/race_point.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

/// How a mission mode shows itself wherever the player meets it: the colour of its marker's glow, its
/// map icon and its tile in the phone's mission list, and the glyph on the icon and the tile.
struct ModeLook {
    Color color;
    const char* glyph;
};

ModeLook LookOf(RacePoint::Mode mode);

class Text;

/// Puts the glyph of the mission being prepared on the mode picture of the ready panel, whose tile the
/// mission point sets; shown with the panel, it reads the mission of that moment.
class ReadyModeGlyph final : public Component {
public:
    Ref<Text> glyph;

private:
    void OnEnable() override;
};

}  // namespace skarveld
