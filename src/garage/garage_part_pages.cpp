// Opening a page of the customization menu.

#include "garage/garage_controller.h"

namespace skarveld {

void GarageController::OpenPartPage(const Ref<Object>& page, const Ref<Object>& pose, std::string_view title) {
    // Mission cars keep the look the mission gave them.
    if (SpecialCarShown()) return;
    if (Object* menu = UpgradePanel.Get()) menu->SetActive(false);
    if (Object* shown = page.Get()) shown->SetActive(true);
    CameraPositionSet(pose.Get());
    ButtonClickSound();
    GarageTextChange(true, title);
    RelocalizeTexts();
}

// The page openers, selections and purchases of the part pages live in shops_pages.cpp and upgrades.cpp.

}  // namespace skarveld
