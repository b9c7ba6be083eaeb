/*
 * Draws the boot scene's fixed picture on one new canvas: a bold title, a rounded accent line and
 * a dim subtitle, stacked around the screen's centre. Nothing here changes them afterwards.
 */
#include "content/screens/boot_screen.h"

#include "platform/scene/scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"

namespace skarveld {

namespace {
constexpr float kTitleSize = 150.0f;    // canvas units
constexpr float kLineWidth = 420.0f;    // canvas units, the accent line under the title
constexpr float kSubtitleSize = 34.0f;  // canvas units
}  // namespace

void BuildBootScreen(Scene& scene) {
    Canvas& canvas = Widgets::MakeCanvas(scene, "BootCanvas");
    Object& root = canvas.GameObject();

    Text& title = Widgets::MakeText(root, "Title", "SKARVELD", kTitleSize, TextAlign::Center);
    title.SetBold(true);
    title.GameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 60.0f}, {1400.0f, 200.0f});

    // A corner radius of 3 is half the line's height of 6, so its ends are fully round. It fits
    // between the title's box, which ends at 60 - 100 = -40, and the subtitle's, which starts at
    // -110 + 30 = -80.
    Image& line = Widgets::MakeImage(root, "AccentLine", Theme::kAccent, 3.0f);
    line.GameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -50.0f}, {kLineWidth, 6.0f});

    Text& subtitle =
        Widgets::MakeText(root, "Subtitle", "Night falls on the harbour city", kSubtitleSize, TextAlign::Center);
    subtitle.SetColor(Theme::kTextDim);
    subtitle.GameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -110.0f}, {1400.0f, 60.0f});
}

}  // namespace skarveld
