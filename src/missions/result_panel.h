#pragma once

#include <string>

#include "platform/math/math.h"

namespace skarveld {

class GameUiController;

namespace ResultPanel {

/// Tints the result panel's title band and back in the outcome's colour and writes the status line in
/// white. The back keeps its own transparency, so no outcome leaves it opaque for the next one.
void ShowOutcome(GameUiController& ui, const Color& color, const std::string& status);

}  // namespace ResultPanel
}  // namespace skarveld
