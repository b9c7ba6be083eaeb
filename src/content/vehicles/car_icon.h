#pragma once

#include "content/vehicles/car_model.h"
#include "platform/render/texture.h"

namespace skarveld {

/// Draws a car's icon: the model seen from the front quarter and a little above, flat shaded so it
/// reads at small sizes, on a clear background with a soft shadow.
Picture RenderCarIcon(const CarModel& model, int width = 256, int height = 128);

}  // namespace skarveld
