#pragma once

#include "missions/race_point.h"
#include "platform/math/math.h"

namespace skarveld {

/// How a mission mode shows itself wherever the player meets it: the colour of its marker's glow, its
/// map icon and its tile in the phone's mission list, and the glyph on the icon and the tile.
struct ModeLook {
    Color color;
    const char* glyph;
};

ModeLook LookOf(RacePoint::Mode mode);

}  // namespace skarveld
