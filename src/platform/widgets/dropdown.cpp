/*
 * Keeps a chosen index within a list of options and builds a temporary list widget to change it.
 * Every change of the options or the value goes through Set, which clamps the index, updates the
 * caption and may notify. Show builds a cover, panel and rows under the canvas, and list_ refers
 * to the cover, so Hide closes it all by destroying one object. A click on a row feeds back into
 * SetValue.
 */
#include "platform/widgets/dropdown.h"

#include <fmt/format.h>

#include "platform/scene/engine.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

constexpr float kItemHeight = 72.0f;    // canvas units
constexpr float kListPadding = 8.0f;    // canvas units
constexpr float kListGap = 8.0f;        // canvas units between the drop-down and its list
constexpr float kLargestList = 480.0f;  // canvas units; longer lists scroll

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // A shorter list can move the choice without an event: index 5 with three options becomes 2.
    Set(value_, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    Set(value_, false);
}

void Dropdown::ClearOptions() {
    options_.clear();
    Set(0, false);
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    int last = static_cast<int>(options_.size()) - 1;
    // An empty list gives last = -1 and index 0, so value_ is never negative; RefreshShownValue
    // then shows an empty caption.
    value = last < 0 ? 0 : Mathf::Clamp(value, 0, last);
    bool changed = value != value_;
    value_ = value;
    RefreshShownValue();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* caption) {
    caption_ = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = caption_.Get()) {
        caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string());
    }
}

void Dropdown::OnClicked(const PointerEvent& event) {
    (void)event;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    auto* canvas = GameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr || IsExpanded()) return;
    Rect own = RectTransform::Of(GameObject()).CanvasRect();

    // A clear cover over the whole canvas takes the tap that closes the list.
    RectTransform& blocker = Widgets::MakeWidget(canvas->GameObject(), "Blocker");
    blocker.Stretch();
    blocker.GameObject().AddComponent<Image>().SetColor(Color::Clear());
    Button& close = blocker.GameObject().AddComponent<Button>();
    close.SetPressScale(1.0f);
    close.OnClick().AddListener([this] { Hide(); });
    list_ = &blocker.GameObject();

    // Three options give 3 * 72 + 2 * 8 = 232 units; seven would need 520 and are cut to 480.
    float height = std::min(kLargestList, static_cast<float>(options_.size()) * kItemHeight + 2 * kListPadding);
    float y = own.y - kListGap - height;
    // With y pointing up, the list is first tried below the control: at own.y = 200 a list of 232
    // units would start at -40, so it goes above the control instead.
    if (y < 0.0f) y = std::max(0.0f, own.y + own.height + kListGap);
    Image& panel = Widgets::MakePanel(blocker.GameObject(), "Dropdown List");
    panel.SetCornerRadius(Theme::kControlRadius);
    RectTransform::Of(panel.GameObject())
        .Place({0.0f, 0.0f}, {own.x + own.width * 0.5f, y + height * 0.5f}, {own.width, height});
    auto& appear = panel.GameObject().AddComponent<AppearAnimation>();
    appear.SetStyle(AppearStyle::Fade);
    appear.SetTiming(0.12f);

    ScrollView& scroll = Widgets::MakeScrollView(panel.GameObject(), "Scroll");
    RectTransform::Of(scroll.GameObject()).Stretch(kListPadding, kListPadding, kListPadding, kListPadding);
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        RectTransform& item =
            Widgets::MakeWidget(scroll.Content()->GameObject(), fmt::format("Item {}: {}", i, options_[i]));
        item.SetSizeDelta({0.0f, kItemHeight});
        bool chosen = i == value_;
        Image& back = item.GameObject().AddComponent<Image>();
        back.SetColor(chosen ? Color(Theme::kAccent.r, Theme::kAccent.g, Theme::kAccent.b, 0.25f)
                             : Color(1.0f, 1.0f, 1.0f, 0.12f));
        back.SetCornerRadius(Theme::kControlRadius - kListPadding * 0.5f);
        Button& pick = item.GameObject().AddComponent<Button>();
        pick.SetPressScale(1.0f);
        // Only the chosen row is lit at rest; the others light up under the pointer.
        pick.Colors().normal = Color(1.0f, 1.0f, 1.0f, chosen ? 1.0f : 0.0f);
        // These factors multiply the row's own faint alpha, so they may exceed 1: a chosen row
        // goes from 0.25 to 0.325 under the pointer, another from 0 to 0.12.
        pick.Colors().highlighted = Color(1.0f, 1.0f, 1.0f, chosen ? 1.3f : 1.0f);
        pick.Colors().pressed = Color(1.0f, 1.0f, 1.0f, chosen ? 1.6f : 1.8f);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // Picking the chosen row again closes the list without an event.
        pick.OnClick().AddListener([this, i] {
            SetValue(i);
            Hide();
        });
        Text& label = Widgets::MakeText(item.GameObject(), "Label", options_[i], Theme::kBodySize);
        RectTransform::Of(label.GameObject()).Stretch(24.0f, 0.0f, 64.0f, 0.0f);
        label.SetShrinkToFit(true, Theme::kSmallSize * 0.6f);
        if (chosen) {
            Text& check = Widgets::MakeIcon(item.GameObject(), "Check", "check", Theme::kIconSize * 0.8f);
            check.SetColor(Theme::kAccent);
            RectTransform::Of(check.GameObject()).Place({1.0f, 0.5f}, {-36.0f, 0.0f}, {48.0f, 48.0f});
        }
    }
    if (auto* system = GetEngine().System<WidgetSystem>(); system != nullptr && options_.size() > 1) {
        system->RefreshLayout();
        // Position 1 is the top and 0 the bottom: with five options index 1 gives 0.75. The size
        // check above keeps the divisor from being zero, and the layout is refreshed first so that
        // the new rows are counted.
        scroll.SetNormalizedPosition({0.0f, 1.0f - static_cast<float>(value_) / (options_.size() - 1)});
    }
}

void Dropdown::Hide() {
    if (Object* list = list_.Get()) list->Destroy();
    list_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

// The handlers of the cover and the rows capture this, so the list must not outlive the drop-down.
void Dropdown::OnDestroy() { Hide(); }

}  // namespace skarveld
