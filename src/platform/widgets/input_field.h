#pragma once
/// A one-line text box: tap it to type, with a caret, a character limit and edit events.

#include <string>

#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"

namespace skarveld {

enum class KeyCode { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

class InputField final : public Selectable {
public:
    const std::string& GetText() const { return text_; }
    /// Cut to the character limit; listeners hear of a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// The label that shows the text, and the hint shown while it is empty.
    void SetTextComponent(Text* text);
    void SetPlaceholder(Object* placeholder);
    /// Most characters (code points) the field takes; 0 for no limit.
    void SetCharacterLimit(int limit);
    int CharacterLimit() const { return limit_; }
    int CaretPosition() const { return caret_; }

    bool IsFocused() const { return focused_; }
    void Focus();
    /// Ends editing and tells the end-edit listeners.
    void Unfocus();

    /// Typing from the keyboard or an on-screen keyboard: printable UTF-8 goes in at the caret.
    void Insert(std::string_view typed);
    void PressKey(KeyCode key);

    WidgetEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    WidgetEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

private:
    void OnClicked(const PointerEvent& event) override;
    void OnUpdate() override;
    void OnDisable() override;
    void Show();
    void Changed();

    std::string text_;
    int caret_ = 0;
    int limit_ = 0;
    bool focused_ = false;
    float blink_ = 0.0f;  // s since the caret last moved
    Ref<Text> textComponent_;
    Ref<Object> placeholder_;
    WidgetEvent<const std::string&> onValueChanged_;
    WidgetEvent<const std::string&> onEndEdit_;
};

}  // namespace skarveld
