/*
 * Edits one line of UTF-8 text from typed input, keys and taps, with a caret counted in code
 * points. Edits that notify end in Changed, which restarts the blink, refreshes the label and then
 * calls the listeners. Show copies the state into the optional label and placeholder; it can be
 * repeated at will and runs on each update while the field has focus, which makes the caret blink.
 * Caret positions are not byte offsets, so edits convert them before touching the string.
 */
#include "platform/widgets/input_field.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

constexpr float kBlinkPeriod = 1.0f;  // s, one on and off cycle of the caret

namespace {
/// Keeps the first `limit` code points (all for 0).
std::string Limited(std::string text, int limit) {
    // Cuts between code points, so no character is split. Utf8Offset must not go past the end for
    // a shorter text, or resize would pad it.
    if (limit > 0) text.resize(Utf8Offset(text, limit));
    return text;
}
}  // namespace

void InputField::SetText(const std::string& text) {
    std::string clean = Limited(SanitizeUtf8(text), limit_);
    // The comparison uses the cleaned and cut text, so a difference beyond the limit notifies
    // nobody. A listener that sets the same text again stops here instead of looping.
    if (clean == text_) return;
    text_ = std::move(clean);
    caret_ = std::min(caret_, Utf8Length(text_));
    Changed();
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Limited(SanitizeUtf8(text), limit_);
    caret_ = std::min(caret_, Utf8Length(text_));
    Show();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Show();
}

void InputField::SetPlaceholder(Object* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    // Passing the current text through SetText applies the new limit at once and notifies only if
    // the text changes.
    SetText(text_);
}

void InputField::Focus() {
    if (focused_) return;
    // Set before the system is told, so a call back into Focus returns at once.
    focused_ = true;
    caret_ = Utf8Length(text_);
    blink_ = 0.0f;
    if (auto* system = GetEngine().System<WidgetSystem>()) system->SetFocus(this);
    Show();
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared first, so a nested call cannot report the end of editing twice. The system's focus
    // is dropped only if it is still this field, which leaves a newly focused one alone.
    focused_ = false;
    if (auto* system = GetEngine().System<WidgetSystem>(); system != nullptr && system->Focused() == this) {
        system->SetFocus(nullptr);
    }
    Show();
    onEndEdit_.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
    if (!focused_) return;
    std::string clean = SanitizeUtf8(typed);
    // One line: control characters (new lines, tabs, escapes) never go into the text.
    std::string printable;
    // Going byte by byte is enough, as the bytes of multi-byte characters are 0x80 or above. The
    // cast matters where char is signed.
    for (char c : clean) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) printable += c;
    }
    if (printable.empty()) return;
    int room = limit_ > 0 ? limit_ - Utf8Length(text_) : Utf8Length(printable);
    // A full field must stop here, because Limited reads 0 as no limit. With limit 10 and 8
    // characters, inserting "abcde" leaves room for 2 and adds "ab".
    if (room <= 0) return;
    printable = Limited(printable, room);
    text_.insert(Utf8Offset(text_, caret_), printable);
    caret_ += Utf8Length(printable);
    Changed();
}

void InputField::PressKey(KeyCode key) {
    if (!focused_) return;
    int length = Utf8Length(text_);
    blink_ = 0.0f;
    switch (key) {
        case KeyCode::Backspace:
            if (caret_ > 0) {
                // The two offsets span one whole code point, so a two-byte character goes in one
                // step.
                std::size_t from = Utf8Offset(text_, caret_ - 1);
                text_.erase(from, Utf8Offset(text_, caret_) - from);
                --caret_;
                Changed();
            }
            break;
        case KeyCode::Delete:
            if (caret_ < length) {
                std::size_t from = Utf8Offset(text_, caret_);
                text_.erase(from, Utf8Offset(text_, caret_ + 1) - from);
                Changed();
            }
            break;
        case KeyCode::Left: caret_ = std::max(0, caret_ - 1); break;
        case KeyCode::Right: caret_ = std::min(length, caret_ + 1); break;
        case KeyCode::Home: caret_ = 0; break;
        case KeyCode::End: caret_ = length; break;
        case KeyCode::Enter:
        // Both keys keep the edited text. Unfocus has already refreshed the label, hence the
        // return.
        case KeyCode::Escape: Unfocus(); return;
    }
    Show();
}

void InputField::Changed() {
    blink_ = 0.0f;
    Show();
    onValueChanged_.Invoke(text_);
}

void InputField::Show() {
    if (Text* label = textComponent_.Get()) {
        label->SetText(text_);
        // The caret is on for the first half of each period: a blink time of 1.3 gives 0.3 and
        // shows it, 1.7 gives 0.7 and hides it with -1.
        bool caretOn = focused_ && std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
        label->SetCaret(caretOn ? caret_ : -1);
    }
    if (Object* hint = placeholder_.Get()) {
        bool show = text_.empty() && !focused_;
        if (hint->ActiveSelf() != show) hint->SetActive(show);
    }
}

void InputField::OnClicked(const PointerEvent& event) {
    // Read before Focus changes it: the first tap leaves the caret at the end, and later taps
    // place it under the pointer.
    bool wasFocused = focused_;
    Focus();
    if (Text* label = textComponent_.Get(); label != nullptr && wasFocused) {
        Vector3 local = label->GameObject().InverseTransformPoint({event.position.x, event.position.y, 0.0f});
        caret_ = label->IndexAt({local.x, local.y});
        Show();
    }
}

void InputField::OnUpdate() {
    Selectable::OnUpdate();
    if (!focused_) return;
    // Unscaled time keeps the caret blinking when the game's time is slowed or stopped.
    blink_ += Time().unscaledDeltaTime;
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

}  // namespace skarveld
