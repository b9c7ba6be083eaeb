/*
 * Assembles controls as small object trees: a builder creates the object that carries the control,
 * adds child images and labels, sets their rectangles and hands the parts to the control
 * component. The builders stack: MakeWidget creates the child object, MakeImage and MakeText add a
 * graphic to it, and the larger controls are made from those. Shared colours and sizes come from
 * the theme and are copied in while building. No state is kept here between calls.
 */
#include "platform/widgets/widget_factory.h"

#include "platform/scene/scene.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/theme.h"

namespace skarveld::Widgets {
namespace {
// Ink for Accent and Quiet buttons alike; only Gold switches to the dark ink below.
constexpr Color kOnAccent = Color::White();
constexpr Color kOnGold = Color::Bytes(46, 30, 0);
constexpr float kEdgeWidth = 2.0f;            // canvas units, the fine light line around panels
constexpr float kInnerMargin = 24.0f;         // canvas units between a control's edge and its label
constexpr float kTrackHeight = 14.0f;         // canvas units
constexpr float kKnobSize = 40.0f;            // canvas units
constexpr Vector2 kSwitchSize{96.0f, 54.0f};  // canvas units
}  // namespace

Canvas& MakeCanvas(Scene& scene, std::string name, int sortOrder) {
    Object& object = scene.CreateObject(std::move(name));
    // Called for its effect: Of gives a fresh object its rectangle, which MakeWidget relies on
    // too.
    RectTransform::Of(object);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

// The parent's layer is copied once, at creation. The builders below all come through here, so the
// parts of a control start on the layer of the object it was built under.
RectTransform& MakeWidget(Object& parent, std::string name) {
    Object& object = parent.GetScene().CreateObject(std::move(name), &parent);
    object.SetLayer(parent.Layer());
    return RectTransform::Of(object);
}

Image& MakeImage(Object& parent, std::string name, const Color& color, float cornerRadius) {
    Image& image = MakeWidget(parent, std::move(name)).GameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Image& MakePanel(Object& parent, std::string name) {
    Image& panel = MakeImage(parent, std::move(name), Theme::kPanel, Theme::kPanelRadius);
    panel.SetOutline(Theme::kPanelEdge, kEdgeWidth);
    return panel;
}

// The rectangle starts out filling the parent; builders that need margins or a fixed box set it
// again on the returned label's object.
Text& MakeText(Object& parent, std::string name, const std::string& text, float size, TextAlign align) {
    RectTransform& rect = MakeWidget(parent, std::move(name));
    rect.Stretch();
    Text& label = rect.GameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(align);
    label.SetColor(Theme::kText);
    // Labels never catch touches: the control under them does.
    label.SetRaycastTarget(false);
    return label;
}

Text& MakeIcon(Object& parent, std::string name, const std::string& icon, float size) {
    Text& glyph = MakeText(parent, std::move(name), icon, size, TextAlign::Center);
    // The icon's name is ordinary text until this font is set; in the text font the word itself
    // would be drawn.
    glyph.SetFont(kIconFont);
    return glyph;
}

Button& MakeButton(Object& parent, std::string name, const std::string& label, const std::string& icon,
                   ButtonStyle style) {
    Color fill = style == ButtonStyle::Accent ? Theme::kAccent
                 : style == ButtonStyle::Gold ? Theme::kGold
                                              : Theme::kControl;
    Color ink = style == ButtonStyle::Gold ? kOnGold : kOnAccent;
    Image& back = MakeImage(parent, std::move(name), fill, Theme::kControlRadius);
    // The quiet fill is white at 24 of 255, about 9% opacity, so a fine edge marks where the
    // button ends.
    if (style == ButtonStyle::Quiet) back.SetOutline(Theme::kPanelEdge, kEdgeWidth);
    Object& object = back.GameObject();
    RectTransform::Of(object).SetSizeDelta({320.0f, Theme::kControlHeight});
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&back);

    // Left margin of the label. Without an icon it is 24. With one, the icon covers 24 to 64
    // (centre 24 + 20 = 44) and the label starts at 24 + 40 + 8 = 72, which leaves it 320 - 72 -
    // 24 = 224 units at the starting width. The label is centred in that remainder, not in the
    // whole button.
    float left = kInnerMargin;
    if (!icon.empty()) {
        Text& glyph = MakeIcon(object, "Icon", icon, Theme::kIconSize);
        glyph.SetColor(ink);
        RectTransform::Of(glyph.GameObject())
            .Place({0.0f, 0.5f}, {kInnerMargin + Theme::kIconSize * 0.5f, 0.0f}, {Theme::kIconSize, Theme::kIconSize});
        left += Theme::kIconSize + 8.0f;
    }
    Text& text = MakeText(object, "Label", label, Theme::kBodySize, TextAlign::Center);
    text.SetColor(ink);
    text.SetBold(true);
    // The floor is 26 * 0.6 = 15.6 units, so a long translation can shrink from 34 to a little
    // under half size.
    text.SetShrinkToFit(true, Theme::kSmallSize * 0.6f);
    RectTransform::Of(text.GameObject()).Stretch(left, 0.0f, kInnerMargin, 0.0f);
    return button;
}

Slider& MakeSlider(Object& parent, std::string name, float min, float max, float value) {
    // The slider's own clear image catches touches along the whole height, not just the thin track.
    Image& area = MakeImage(parent, std::move(name), Color::Clear());
    Object& object = area.GameObject();
    RectTransform::Of(object).SetSizeDelta({420.0f, 48.0f});
    Slider& slider = object.AddComponent<Slider>();

    Image& track = MakeImage(object, "Track", Theme::kControl, kTrackHeight * 0.5f);
    RectTransform& trackRect = RectTransform::Of(track.GameObject());
    trackRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The anchors span the slider's width, so the negative delta makes the track one knob
    // narrower: 380 units in a 420-unit slider. The spare 40 units leave room for the knob to
    // overhang at the ends.
    trackRect.SetSizeDelta({-kKnobSize, kTrackHeight});
    Image& fill = MakeImage(track.GameObject(), "Fill", Theme::kAccent, kTrackHeight * 0.5f);
    // The fill has no size of its own, so what it covers depends on its anchors alone.
    RectTransform::Of(fill.GameObject()).SetSizeDelta({0.0f, 0.0f});
    Image& knob = MakeImage(track.GameObject(), "Handle", Theme::kKnob, kKnobSize * 0.5f);
    // The height is meant as an addition to the track's: 14 + (40 - 14) = 40, which makes the knob
    // as high as it is wide once it is anchored across the track's height. A change to
    // kTrackHeight therefore leaves the knob round.
    RectTransform::Of(knob.GameObject()).SetSizeDelta({kKnobSize, kKnobSize - kTrackHeight});
    knob.SetOutline(Color(0.0f, 0.0f, 0.0f, 0.18f), kEdgeWidth);

    slider.SetTargetGraphic(&knob);
    slider.SetFillRect(&RectTransform::Of(fill.GameObject()));
    slider.SetHandleRect(&RectTransform::Of(knob.GameObject()));
    // The range goes in first, so that the value is placed against the limits it belongs to. The
    // value is set without notifying, as building a slider is not a change made by the player.
    slider.SetRange(min, max);
    slider.SetValueWithoutNotify(value);
    return slider;
}

Toggle& MakeToggle(Object& parent, std::string name, const std::string& label, bool on) {
    Image& area = MakeImage(parent, std::move(name), Color::Clear());
    Object& object = area.GameObject();
    RectTransform::Of(object).SetSizeDelta({420.0f, 64.0f});
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetPressScale(1.0f);

    Text& text = MakeText(object, "Label", label, Theme::kBodySize);
    text.SetShrinkToFit(true, Theme::kSmallSize * 0.6f);
    // The right margin keeps the label clear of the switch: 96 + 16 = 112 units, leaving 308 of
    // the 420.
    RectTransform::Of(text.GameObject()).Stretch(0.0f, 0.0f, kSwitchSize.x + 16.0f, 0.0f);

    float radius = kSwitchSize.y * 0.5f;
    // The knob is 54 - 10 = 44 units across. Its centre lies one radius (27) from the track's end,
    // so a gap of 27 - 22 = 5 units stays around it.
    float knob = kSwitchSize.y - 10.0f;
    Image& track = MakeImage(object, "Switch", Theme::kControl, radius);
    track.SetOutline(Theme::kPanelEdge, kEdgeWidth);
    RectTransform::Of(track.GameObject()).Place({1.0f, 0.5f}, {-kSwitchSize.x * 0.5f, 0.0f}, kSwitchSize);
    Image& offKnob = MakeImage(track.GameObject(), "Knob", Theme::kTextDim, knob * 0.5f);
    RectTransform::Of(offKnob.GameObject()).Place({0.0f, 0.5f}, {radius, 0.0f}, {knob, knob});

    // The on state is a second, complete picture: an accent cover over the whole track with its
    // own knob at the right end. The toggle receives this one object as its graphic, so neither
    // knob has to move.
    Image& lit = MakeImage(track.GameObject(), "On", Theme::kAccent, radius);
    RectTransform::Of(lit.GameObject()).Stretch();
    Image& onKnob = MakeImage(lit.GameObject(), "Knob", Theme::kKnob, knob * 0.5f);
    RectTransform::Of(onKnob.GameObject()).Place({1.0f, 0.5f}, {-radius, 0.0f}, {knob, knob});

    toggle.SetTargetGraphic(&track);
    toggle.SetIsOnWithoutNotify(on);
    toggle.SetGraphic(&lit.GameObject());
    return toggle;
}

Dropdown& MakeDropdown(Object& parent, std::string name, std::vector<std::string> options) {
    Image& back = MakeImage(parent, std::move(name), Theme::kControl, Theme::kControlRadius);
    back.SetOutline(Theme::kPanelEdge, kEdgeWidth);
    Object& object = back.GameObject();
    RectTransform::Of(object).SetSizeDelta({420.0f, 72.0f});
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.SetPressScale(1.0f);
    Text& caption = MakeText(object, "Label", "", Theme::kBodySize);
    caption.SetShrinkToFit(true, Theme::kSmallSize * 0.6f);
    // The arrow box is 48 wide and centred 36 from the right edge, so it covers 12 to 60; a margin
    // of 64 keeps the caption 4 units away from it.
    RectTransform::Of(caption.GameObject()).Stretch(kInnerMargin, 0.0f, 64.0f, 0.0f);
    Text& arrow = MakeIcon(object, "Arrow", "expand_more", Theme::kIconSize);
    arrow.SetColor(Theme::kTextDim);
    RectTransform::Of(arrow.GameObject()).Place({1.0f, 0.5f}, {-36.0f, 0.0f}, {48.0f, 48.0f});
    dropdown.SetOptions(std::move(options));
    dropdown.SetCaptionText(&caption);
    return dropdown;
}

InputField& MakeInputField(Object& parent, std::string name, const std::string& placeholder) {
    Image& back = MakeImage(parent, std::move(name), Color(0.0f, 0.0f, 0.0f, 0.35f), Theme::kControlRadius);
    back.SetOutline(Theme::kPanelEdge, kEdgeWidth);
    Object& object = back.GameObject();
    RectTransform::Of(object).SetSizeDelta({420.0f, 72.0f});
    // Long entries stay inside the box.
    object.AddComponent<Mask>();
    InputField& field = object.AddComponent<InputField>();
    field.SetPressScale(1.0f);
    Text& hint = MakeText(object, "Placeholder", placeholder, Theme::kBodySize);
    hint.SetColor(Theme::kTextDim);
    hint.SetShrinkToFit(true, Theme::kSmallSize * 0.6f);
    RectTransform::Of(hint.GameObject()).Stretch(kInnerMargin, 0.0f, kInnerMargin, 0.0f);
    // The margins match the hint's, so typing begins where the hint began. Unlike the hint, this
    // text does not shrink: it keeps its size at any length and the mask cuts off the rest.
    Text& text = MakeText(object, "Text", "", Theme::kBodySize);
    RectTransform::Of(text.GameObject()).Stretch(kInnerMargin, 0.0f, kInnerMargin, 0.0f);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint.GameObject());
    return field;
}

ScrollView& MakeScrollView(Object& parent, std::string name) {
    // Though invisible, the image gives the gaps between rows a surface that can be touched, as in
    // the slider.
    Image& viewport = MakeImage(parent, std::move(name), Color::Clear());
    Object& object = viewport.GameObject();
    object.AddComponent<Mask>();
    ScrollView& scroll = object.AddComponent<ScrollView>();
    RectTransform& content = MakeWidget(object, "Content");
    // Pivot and anchors sit on the viewport's top edge, so the column keeps its top in place and
    // grows downwards. Growing from 300 to 500 units moves only its lower edge, by 200.
    content.SetPivot({0.5f, 1.0f});
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    auto& column = content.GameObject().AddComponent<ColumnLayoutGroup>();
    column.SetStretchAcross(true);
    // The height was set to 0 above and nothing else here changes it, so the column has to fit
    // itself to its rows.
    column.SetFitToContent(true);
    column.SetSpacing(4.0f);
    scroll.SetContent(&content);
    return scroll;
}

}  // namespace skarveld::Widgets
