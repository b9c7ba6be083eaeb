/*
 * Holds two small behaviours that both start from being shown. One adds buttons to the big map
 * from the control's list of spawn points and passes a click on to the UI controller; the other
 * starts a countdown that hides its own object.
 */
#include "content/phone/phone_parts.h"

#include "core/game_control.h"
#include "platform/scene/engine.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kTargetSize = 84.0f;  // canvas units
}  // namespace

void BigMapTargets::OnEnable() {
    GameControl* control = GetEngine().FindObjectOfType<GameControl>(true);
    if (control == nullptr || !ui) return;
    const auto& points = control->PlayerSpawnPosList;
    // The count outlives the call, so showing the map again adds buttons just for points that
    // joined the list since, and none twice.
    for (; made_ < points.size(); ++made_) {
        Object* point = points[made_].Get();
        if (point == nullptr) continue;
        Image& back =
            Widgets::MakeImage(GameObject(), "Target " + std::to_string(made_), Theme::kGold, kTargetSize * 0.5f);
        back.SetOutline(Color::White(), 3.0f);
        Button& button = back.GameObject().AddComponent<Button>();
        button.SetTargetGraphic(&back);
        Text& icon = Widgets::MakeIcon(back.GameObject(), "Icon", "place", 50.0f);
        icon.SetColor(Color::Bytes(40, 26, 0));
        icon.SetRaycastTarget(false);
        RectTransform::Of(icon.GameObject()).Stretch();
        // Anchored at the map's centre: one canvas unit a metre.
        const Vector3 at = point->Position();
        // World x goes right and world z goes up; the height y is dropped.
        RectTransform::Of(back.GameObject()).Place({0.5f, 0.5f}, {at.x, at.z}, {kTargetSize, kTargetSize});
        Ref<Object> target = point;
        button.OnClick().AddListener([ui = ui, target] {
            if (ui && target) ui->OpenNavigationFromMap(*target.Get());
        });
    }
}

void PanelAutoHide::OnEnable() {
    // A countdown left from an earlier showing would otherwise hide the panel too early.
    CancelSchedule(&PanelAutoHide::Hide);
    Schedule(&PanelAutoHide::Hide, seconds);
}

void PanelAutoHide::Hide() { GameObject().SetActive(false); }

}  // namespace skarveld
