#pragma once

#include <string>

#include "platform/math/math.h"

namespace skarveld {

class GameUiController;

namespace ResultPanel {

/// Tints the result panel's title band and back in the outcome's colour and writes the status line in
/// white. The back keeps its own transparency, so no outcome leaves it opaque for the next one.
void ShowOutcome(GameUiController& ui, const Color& color, const std::string& status);

/// Offers the watched advert that pays `payout` once more. A result that paid nothing (a cancel, a loss
/// too small for a consolation, a bust) offers no button: twice nothing would still be nothing.
void OfferDoubleReward(GameUiController& ui, int payout);

}  // namespace ResultPanel
}  // namespace skarveld
