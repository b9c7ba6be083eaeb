#pragma once
/// Pictures drawn by code with the widgets' painter: covers, icons and badges made at first use.

#include <functional>
#include <memory>

#include "platform/widgets/graphic.h"
#include "platform/widgets/image.h"

namespace skarveld {

/// Paints a transparent picture of `width` × `height` pixels, in pixel units with the origin at the
/// bottom left and y up, as the widgets draw; nullptr for a size of zero or beyond 4096.
std::shared_ptr<Sprite> PaintSprite(int width, int height, const std::function<void(Painter& painter)>& paint);

}  // namespace skarveld
