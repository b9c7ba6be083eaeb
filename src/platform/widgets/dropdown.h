#pragma once
/// A button that shows its chosen option and, when tapped, a list of all options to pick from.

#include <string>
#include <vector>

#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"

namespace skarveld {

class Dropdown final : public Selectable {
public:
    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    /// The index of the chosen option.
    int Value() const { return value_; }
    /// Kept within the options; listeners hear of a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    /// The label that shows the chosen option.
    void SetCaptionText(Text* caption);
    void RefreshShownValue();
    WidgetEvent<int>& OnValueChanged() { return onValueChanged_; }

    bool IsExpanded() const { return list_.IsAlive(); }
    /// Opens the list over everything else on the canvas; a tap outside it closes it.
    void Show();
    void Hide();

private:
    void OnClicked(const PointerEvent& event) override;
    void OnDisable() override;
    void OnDestroy() override;
    void Set(int value, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<Object> list_;
    WidgetEvent<int> onValueChanged_;
};

}  // namespace skarveld
