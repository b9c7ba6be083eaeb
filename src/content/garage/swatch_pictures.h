#pragma once

#include "platform/render/texture.h"

namespace skarveld {

/// The pictures on the part swatches of the garage, each drawn from the very model or setting that
/// the car builder puts on the car for that index.
namespace SwatchPictures {

inline constexpr int kSize = 112;  // px, square

/// Wheel model `index`, its face turned a little toward the viewer.
Picture Wheel(int index);
/// Spoiler item `item` (1..26: model item - 1), seen from the rear quarter.
Picture Spoiler(int item);
/// The skin pattern `index` on a rounded tile.
Picture Skin(int index);
/// The camber of item `item`: the front and rear wheel pair leaning as they will on the car.
Picture Camber(int item);
/// The glow of neon `item` under a car's outline; item 0 shows no light.
Picture Neon(int item);
/// A puff of smoke in palette colour `index`; the colour-cycling smoke shows every hue.
Picture Smoke(int index);

/// The badge of a performance upgrade (0 speed .. 4 ECU) at a level 0..4: the more chevrons, the
/// higher the level, on a disc of the upgrade's colour that warms toward gold.
Picture UpgradeBadge(int upgrade, int level);

}  // namespace SwatchPictures

}  // namespace skarveld
