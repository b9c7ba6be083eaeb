#pragma once
/// Pictures painted offscreen with the widgets' painter, for art that code draws once (maps, icons).

#include <functional>
#include <memory>

#include "platform/widgets/graphic.h"
#include "platform/widgets/image.h"

namespace skarveld {

/// Paints a `width` × `height` picture in which `area` (drawing units, y up) fills the whole image;
/// it starts clear. Nullptr for a size of zero or less.
std::shared_ptr<Sprite> PaintPicture(int width, int height, const Rect& area,
                                     const std::function<void(Painter&)>& paint);

}  // namespace skarveld
