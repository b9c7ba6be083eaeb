/*
 * Fades a reward button in while its x position lies strictly between the pass panel's two edge
 * markers, and hides it at once outside them. The canvas group is found or added at the start, and
 * nothing changes while the panel or a marker is missing.
 */
#include "garage/game_pass_buttons.h"

#include <algorithm>

#include "garage/game_pass_control.h"
#include "platform/scene/engine.h"
#include "platform/widgets/canvas.h"

namespace skarveld {

void GamePassButtons::OnStart() {
    Button_CG = GetComponent<CanvasGroup>();
    if (!Button_CG) Button_CG = &GameObject().AddComponent<CanvasGroup>();
}

void GamePassButtons::OnUpdate() {
    GamePassControl* pass = gamePassControl.Get();
    if (!pass || !Button_CG) return;
    Object* left = pass->ButtonClose_LeftTarget.Get();
    Object* right = pass->ButtonClose_RightTarget.Get();
    if (!left || !right) return;
    const float x = GameObject().Position().x;
    if (left->Position().x < x && x < right->Position().x) {
        const float alpha = Button_CG->Alpha();
        // The step is a share of the alpha still missing: a frame of 0.02 s covers 0.08 of it. The
        // clamp keeps a long frame from overshooting full alpha.
        const float step = std::clamp(kFadeRate * Time().deltaTime, 0.0f, 1.0f);
        Button_CG->SetAlpha(alpha + (1.0f - alpha) * step);
    } else {
        Button_CG->SetAlpha(0.0f);
    }
}

}  // namespace skarveld
