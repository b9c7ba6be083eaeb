/*
 * Writes a mission's outcome into the widgets that the UI controller refers to, skipping each one
 * that is not set.
 */
#include "missions/result_panel.h"

#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/game_ui_controller.h"

namespace skarveld::ResultPanel {

void ShowOutcome(GameUiController& ui, const Color& color, const std::string& status) {
    if (Image* band = ui.FinalPanelImage.Get()) band->SetColor(color);
    if (Image* back = ui.FinalPanelBackImage.Get()) {
        Color tint = color;
        tint.a = back->GetColor().a;
        back->SetColor(tint);
    }
    if (Text* text = ui.MissionStatusText.Get()) {
        text->SetText(status);
        text->SetColor(Color::White());
    }
}

void OfferDoubleReward(GameUiController& ui, int payout) {
    // Stored even without a button, and never below 0, so the amount of an earlier result cannot
    // outlive one that paid nothing.
    ui.LastEarnedReward = payout > 0 ? payout : 0;
    if (Object* button = ui.DoubleCoinButtonUi.Get()) button->SetActive(payout > 0);
}

}  // namespace skarveld::ResultPanel
