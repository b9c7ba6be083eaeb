/*
 * Supplies small building blocks for screens: a timer that hides its own object, and buttons with
 * their text, icon and press handler attached. Translated text works by adding a UILocalize that
 * holds the word's id.
 */
#include "content/screens/screen_widgets.h"

#include "localization/ui_localize.h"
#include "platform/scene/engine.h"
#include "platform/widgets/image.h"

namespace skarveld {

// Restarts the count on each enable, so an object shown again gets its full time.
void HideAfter::OnEnable() { elapsed_ = 0.0f; }

void HideAfter::OnUpdate() {
    elapsed_ += realTime ? Time().unscaledDeltaTime : Time().deltaTime;
    if (elapsed_ >= seconds) GameObject().SetActive(false);
}

void Localize(Text& text, const std::string& wordId) { text.GameObject().AddComponent<UILocalize>().wordId = wordId; }

Button& WordButton(Object& parent, const std::string& name, const std::string& wordId, const std::string& icon,
                   ButtonStyle style, std::function<void()> press) {
    Button& button = Widgets::MakeButton(parent, name, wordId, icon, style);
    // The button is created with the raw word id as its text; the label then gets the same id for
    // translation.
    if (Object* label = button.GameObject().Find("Label")) Localize(*label->GetComponent<Text>(), wordId);
    button.OnClick().AddListener(std::move(press));
    return button;
}

Button& IconButton(Object& parent, const std::string& name, const std::string& icon, float size, const Color& fill,
                   std::function<void()> press, float glyphShare) {
    Image& back = Widgets::MakeImage(parent, name, fill, size * 0.5f);
    Rect(back).SetSizeDelta({size, size});
    Button& button = back.GameObject().AddComponent<Button>();
    button.SetTargetGraphic(&back);
    Text& glyph = Widgets::MakeIcon(back.GameObject(), "Icon", icon, size * glyphShare);
    glyph.SetRaycastTarget(false);
    Rect(glyph).Stretch();
    // An empty handler is skipped, so a caller can add its own listener to the returned button
    // later.
    if (press) button.OnClick().AddListener(std::move(press));
    return button;
}

}  // namespace skarveld
