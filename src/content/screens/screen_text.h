#pragma once
/// The labels that every screen of the game writes: theme colours, shrunk to fit their box, and
/// transparent to touches so that they never cover a button.

#include <string>

#include "localization/ui_localize.h"
#include "platform/scene/object.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"

namespace skarveld {

inline Text& Label(Object& parent, const std::string& name, const std::string& text, float size, TextAlign align,
                   const Color& color = Theme::kText, bool bold = false) {
    Text& label = Widgets::MakeText(parent, name, text, size, align);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetShrinkToFit(true, size * 0.5f);
    label.SetRaycastTarget(false);
    return label;
}

/// A label that shows a word of the table in the player's language.
inline Text& Word(Object& parent, const std::string& name, const std::string& wordId, float size, TextAlign align,
                  const Color& color = Theme::kText, bool bold = false) {
    Text& label = Label(parent, name, wordId, size, align, color, bold);
    label.GameObject().AddComponent<UILocalize>().wordId = wordId;
    return label;
}

}  // namespace skarveld
