#pragma once
/// A label: shaped, wrapped and right-to-left aware text in any of the game's scripts.
///
/// Latin and Cyrillic use the interface font; Arabic, Thai, Japanese and other scripts fall back to
/// the matching Noto face, and Chinese to its own face. A label that would spill out of its box can
/// shrink until it fits.

#include <memory>
#include <string>

#include "platform/widgets/graphic.h"

namespace skarveld {

/// The interface font, and the icon font whose ligatures turn names ("settings") into icons.
inline constexpr const char* kTextFont = "Inter";
inline constexpr const char* kIconFont = "Material Icons";

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
/// Auto takes the direction of the first letter; right-to-left runs lines from the right.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

class Text final : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    /// UTF-8; invalid bytes are dropped.
    void SetText(const std::string& text);

    const std::string& Font() const { return font_; }
    void SetFont(std::string family);
    /// Height of the font in canvas units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    void SetAlignment(TextAlign horizontal, TextVerticalAlign vertical = TextVerticalAlign::Middle);
    TextAlign HorizontalAlignment() const { return align_; }
    /// Breaks lines at the box's width.
    void SetWrap(bool wrap);
    /// Shrinks the font, down to the minimum size, until the text fits its box.
    void SetShrinkToFit(bool shrink, float minimumSize = 8.0f);
    void SetDirection(TextDirection direction);
    /// A language code ("zh", "ja", "ar") that picks the faces and shaping rules; empty guesses from
    /// the text.
    void SetLanguage(std::string language);
    /// Shows a caret before the character with this index (code points); -1 hides it.
    void SetCaret(int index);
    int Caret() const { return caret_; }

    /// The font size drawn after shrinking.
    float ShownFontSize() const;
    /// The size of the laid-out text in canvas units.
    Vector2 TextSize() const;
    /// Characters that no installed face could draw (they would show as boxes).
    int MissingGlyphCount() const;
    /// The local x of the caret before the character with this index.
    float CaretX(int index) const;
    /// The index of the character boundary nearest to a local point.
    int IndexAt(const Vector2& local) const;
    /// Number of characters (code points).
    int Length() const;

    void Draw(Painter& painter, const skarveld::Rect& local) override;

private:
    struct Layout;
    Layout& Prepared() const;
    void Invalidate();

    std::string text_;
    std::string font_ = kTextFont;
    std::string language_;
    float fontSize_ = 36.0f;
    float minimumSize_ = 8.0f;
    bool bold_ = false;
    bool wrap_ = false;
    bool shrink_ = false;
    TextAlign align_ = TextAlign::Left;
    TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
    TextDirection direction_ = TextDirection::Auto;
    int caret_ = -1;
    mutable std::unique_ptr<Layout> layout_;
};

/// Drops bytes that are not valid UTF-8 and returns the rest.
std::string SanitizeUtf8(std::string_view text);
/// Number of code points of valid UTF-8.
int Utf8Length(std::string_view text);
/// The byte offset of the code point with this index (clamped to the end).
std::size_t Utf8Offset(std::string_view text, int index);

}  // namespace skarveld
