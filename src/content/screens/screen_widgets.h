#pragma once
/// The builders that every screen of the game shares: a widget's rectangle, buttons labelled with a
/// word of the table, and round icon buttons.

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_factory.h"

namespace skarveld {

/// The icon's share of an icon button's size.
inline constexpr float kIconGlyphShare = 0.55f;

inline RectTransform& Rect(Object& object) { return RectTransform::Of(object); }
inline RectTransform& Rect(Component& component) { return RectTransform::Of(component.GameObject()); }

/// Shows a word of the table on a text, in the player's language.
void Localize(Text& text, const std::string& wordId);

/// A button in the shared look whose label is a word of the table; a press calls `press`.
Button& WordButton(Object& parent, const std::string& name, const std::string& wordId, const std::string& icon,
                   ButtonStyle style, std::function<void()> press);

/// Hides its object a while after each time it is shown, so that a note or an animation ends by itself.
class HideAfter final : public Component {
public:
    float seconds = 2.0f;   ///< s shown
    bool realTime = false;  ///< counts real time, so that it also ends while the game stands still

private:
    void OnEnable() override;
    void OnUpdate() override;
    float elapsed_ = 0.0f;  // s since shown
};

/// A round button of `size` canvas units, filled with `fill`, showing one icon glyph; a press calls
/// `press` when one is given. The glyph is the "Icon" child, for callers that colour it.
Button& IconButton(Object& parent, const std::string& name, const std::string& icon, float size, const Color& fill,
                   std::function<void()> press, float glyphShare = kIconGlyphShare);

}  // namespace skarveld
