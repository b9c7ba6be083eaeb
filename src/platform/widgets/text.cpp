/*
 * Lays out, measures and draws a label with Pango and Cairo. Setters store their value and mark
 * the cached layout stale; Prepared() rebuilds it at the next reading, or when the box has changed
 * size, and the measuring, caret and drawing methods work from its result. SetText() cleans its
 * input first, because the decoding helpers rely on valid UTF-8. Caret positions count code points
 * while Pango counts bytes, including a direction mark that may stand before the text, so they are
 * converted at each crossing.
 */
#include "platform/widgets/text.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/widgets/rect_transform.h"

namespace skarveld {
namespace {

constexpr float kShrinkStep = 0.95f;  // each try at shrink-to-fit keeps this share of the size
constexpr float kFitSlack = 0.5f;     // canvas units a fitted text may exceed its box by rounding
constexpr float kCaretWidth = 2.5f;   // canvas units
constexpr const char* kRightToLeftMark = "\xE2\x80\x8F";
constexpr const char* kLeftToRightMark = "\xE2\x80\x8E";
// The byte length of either mark above; Prepared() keeps it as the prefix by which Pango's byte
// indexes are shifted.
constexpr std::size_t kMarkBytes = 3;

/// One shaping context for every label: layouts are measured in canvas units, independent of the
/// window, and drawn through whatever scale the frame uses.
PangoContext* SharedContext() {
    // Built at the first call and kept for the life of the process, so layouts may hold on to it
    // freely.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* made = pango_font_map_create_context(map);
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        // Hinting and rounding to whole pixels would make widths jump with the size. Without them
        // text scales evenly, which the first guess of shrink-to-fit counts on.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
}

/// Decodes the code point at `i` of valid UTF-8 and moves past it.
char32_t Next(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte alone decides the length, with no check against the end of the text. Example:
    // E4 BD A0 has length 3 and yields 4, 3D and 20 (hex) in six-bit steps, which is U+4F60.
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    i += length;
    return cp;
}

bool IsRightToLeftLetter(char32_t c) {
    // Whole Hebrew and Arabic blocks are taken, so the marks and digits inside them count as well.
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }
bool IsKana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }

/// Chinese when the language says so, or when the text has Han characters and no kana.
bool LooksChinese(std::string_view text, std::string_view language) {
    if (!language.empty()) return language.substr(0, 2) == "zh";
    bool han = false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = Next(text, i);
        // One kana settles it even after Han characters, since Japanese mixes both.
        if (IsKana(c)) return false;
        han = han || IsHan(c);
    }
    return han;
}

std::string FamilyList(const std::string& font, bool chinese) {
    if (font == kIconFont) return font;
    const char* others = "Noto Sans, Noto Sans Arabic, Noto Sans Thai, Noto Sans Hebrew, Noto Sans Devanagari";
    // Chinese and Japanese share code points for Han characters but draw many differently. The
    // earlier family that has the glyph is preferred, so the order picks the regional shape.
    return chinese ? font + ", WenQuanYi Micro Hei, " + others + ", Noto Sans CJK JP"
                   : font + ", " + others + ", Noto Sans CJK JP, WenQuanYi Micro Hei";
}

}  // namespace

std::string SanitizeUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // Length 0 marks a byte that cannot start a character: a continuation byte, C0 or C1
        // (which could start nothing but overlong pairs), or F5 and above.
        int length = lead < 0x80                     ? 1
                     : (lead >= 0xC2 && lead < 0xE0) ? 2
                     : (lead >= 0xE0 && lead < 0xF0) ? 3
                     : (lead >= 0xF0 && lead < 0xF5) ? 4
                                                     : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && length > 1) {
            std::size_t at = i;
            char32_t cp = Next(text, at);
            // Two-byte forms need no test here, because their overlong leads were refused above.
            // Surrogates and values past U+10FFFF are refused as well.
            bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
            valid = !overlong && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
        }
        if (!valid) {
            // Dropping a single byte, not the whole claimed length, saves what follows a broken
            // sequence: E4 BD 41 loses two bytes and keeps the "A".
            ++i;
            continue;
        }
        clean.append(text.substr(i, length));
        i += length;
    }
    return clean;
}

int Utf8Length(std::string_view text) {
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts code points.
    // A letter with a separate combining accent counts as two.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::size_t Utf8Offset(std::string_view text, int index) {
    if (index <= 0) return 0;
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // In "aéb" the é takes two bytes, so index 2 gives offset 3. An index past the end
            // gives the text's size, the place after the last character.
            if (seen == index) return i;
            ++seen;
        }
    }
    return text.size();
}

// The cached result of Prepared(). It owns the Pango layout, which is reused from one rebuild to
// the next, and its measurements hold while `valid` is set and the box keeps its size.
struct Text::Layout {
    PangoLayout* layout = nullptr;
    bool valid = false;
    Vector2 box{-1.0f};
    float shownSize = 0.0f;
    Vector2 origin{0.0f};  ///< Where the layout starts, from the box's top left, y down.
    Vector2 size{0.0f};    ///< Logical size of the laid-out text.
    // Bytes of direction mark in front of text_ in the string given to Pango.
    std::size_t prefix = 0;

    ~Layout() {
        if (layout != nullptr) g_object_unref(layout);
    }
};

// Defined here, where Layout is complete, because the owning pointer must be able to delete it.
Text::Text() = default;
Text::~Text() = default;

void Text::Invalidate() {
    // No layout is made here, so several setters in a row cost one rebuild.
    if (layout_) layout_->valid = false;
}

void Text::SetText(const std::string& text) {
    std::string clean = SanitizeUtf8(text);
    // Compared after cleaning, so input that differs just in dropped bytes keeps the layout.
    if (clean == text_) return;
    text_ = std::move(clean);
    Invalidate();
}

void Text::SetFont(std::string family) {
    font_ = std::move(family);
    Invalidate();
}

void Text::SetFontSize(float size) {
    fontSize_ = Mathf::IsFinite(size) ? std::max(1.0f, size) : fontSize_;
    Invalidate();
}

void Text::SetBold(bool bold) {
    bold_ = bold;
    Invalidate();
}

void Text::SetAlignment(TextAlign horizontal, TextVerticalAlign vertical) {
    align_ = horizontal;
    verticalAlign_ = vertical;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
    Invalidate();
}

void Text::SetShrinkToFit(bool shrink, float minimumSize) {
    shrink_ = shrink;
    // A floor of at least 1 keeps the sizes tried by shrink-to-fit positive.
    minimumSize_ = std::max(1.0f, minimumSize);
    Invalidate();
}

void Text::SetDirection(TextDirection direction) {
    direction_ = direction;
    Invalidate();
}

void Text::SetLanguage(std::string language) {
    language_ = std::move(language);
    Invalidate();
}

// -1 hides the caret. The layout stays valid, since the caret is drawn over it.
void Text::SetCaret(int index) { caret_ = index < 0 ? -1 : std::min(index, Length()); }

int Text::Length() const { return Utf8Length(text_); }

Text::Layout& Text::Prepared() const {
    if (!layout_) layout_ = std::make_unique<Layout>();
    Layout& l = *layout_;
    Vector2 box = Rect().Size();
    if (l.valid && l.box == box) return l;
    l.box = box;
    l.valid = true;
    if (l.layout == nullptr) l.layout = pango_layout_new(SharedContext());

    std::string shown;
    l.prefix = 0;
    if (direction_ != TextDirection::Auto) {
        // Pango takes a paragraph's base direction from its first strong character, so an
        // invisible mark in front forces it.
        shown = direction_ == TextDirection::RightToLeft ? kRightToLeftMark : kLeftToRightMark;
        l.prefix = kMarkBytes;
    }
    shown += text_;
    pango_layout_set_text(l.layout, shown.c_str(), static_cast<int>(shown.size()));

    bool chinese = LooksChinese(text_, language_);
    PangoAttrList* attributes = pango_attr_list_new();
    std::string language = language_.empty() ? (chinese ? "zh-cn" : "") : language_;
    if (!language.empty()) {
        pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(language.c_str())));
    }
    pango_layout_set_attributes(l.layout, attributes);
    pango_attr_list_unref(attributes);

    // The visual direction of the first strong letter decides which way left and right alignment read.
    bool rightToLeft = direction_ == TextDirection::RightToLeft;
    if (direction_ == TextDirection::Auto) {
        // Digits, spaces and ASCII punctuation are passed over, so "12" before a Hebrew word still
        // reads right to left. A Latin letter, or anything else from U+00C0 up, settles on left to
        // right.
        for (std::size_t i = 0; i < text_.size();) {
            char32_t c = Next(text_, i);
            if (IsRightToLeftLetter(c)) {
                rightToLeft = true;
                break;
            }
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x00C0) break;
        }
    }
    // Pango swaps left and right in right-to-left paragraphs. Asking for the opposite there
    // cancels the swap, so TextAlign::Left stays at the visual left.
    PangoAlignment alignment = align_ == TextAlign::Center                  ? PANGO_ALIGN_CENTER
                               : (align_ == TextAlign::Left) != rightToLeft ? PANGO_ALIGN_LEFT
                                                                            : PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(l.layout, alignment);
    pango_layout_set_wrap(l.layout, PANGO_WRAP_WORD_CHAR);
    // Pango counts in units of 1/PANGO_SCALE, and a width of -1 means lines are not wrapped.
    pango_layout_set_width(l.layout, wrap_ ? static_cast<int>(box.x * PANGO_SCALE) : -1);

    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, FamilyList(font_, chinese).c_str());
    pango_font_description_set_weight(description, bold_ ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    PangoRectangle logical{};
    // Each call leaves the layout at the tried size and `logical` with its extents, so the last
    // size measured is the one stored and drawn.
    auto measure = [&](float size) {
        pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
        pango_layout_set_font_description(l.layout, description);
        pango_layout_get_extents(l.layout, nullptr, &logical);
        float width = static_cast<float>(logical.width) / PANGO_SCALE;
        float height = static_cast<float>(logical.height) / PANGO_SCALE;
        return width <= box.x + kFitSlack && height <= box.y + kFitSlack;
    };

    float size = fontSize_;
    bool fits = measure(size);
    if (shrink_ && !fits) {
        // A label 400 wide in a box 300 wide at size 40 goes straight to 30. Wrapped text breaks
        // its lines anew at each size, so no ratio would hold and it goes down step by step.
        if (!wrap_ && logical.width > 0 && logical.height > 0) {
            // Unwrapped text scales linearly, so the first guess is nearly right.
            float ratio = std::min(box.x * PANGO_SCALE / logical.width, box.y * PANGO_SCALE / logical.height);
            size = std::max(minimumSize_, size * std::min(1.0f, ratio));
            fits = measure(size);
        }
        // Steps run 40, 38, 36.1 and so on, and stop at the minimum even if the text still
        // overflows there.
        while (!fits && size > minimumSize_) {
            size = std::max(minimumSize_, size * kShrinkStep);
            fits = measure(size);
        }
    }
    pango_font_description_free(description);
    l.shownSize = size;
    l.size = {static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};

    float x = 0.0f;
    // Without a width Pango aligns lines just against each other, so the block is placed in the
    // box here. Wrapped text is already aligned across the box. Free space may be negative: 240
    // centred in 200 starts at -20 and overhangs both sides equally.
    if (!wrap_) {
        float free = box.x - l.size.x;
        x = (align_ == TextAlign::Left     ? 0.0f
             : align_ == TextAlign::Center ? free * 0.5f
                                           : free) -
            static_cast<float>(logical.x) / PANGO_SCALE;
    }
    float freeHeight = box.y - l.size.y;
    float y = verticalAlign_ == TextVerticalAlign::Top      ? 0.0f
              : verticalAlign_ == TextVerticalAlign::Middle ? freeHeight * 0.5f
                                                            : freeHeight;
    l.origin = {x, y - static_cast<float>(logical.y) / PANGO_SCALE};
    return l;
}

float Text::ShownFontSize() const { return Prepared().shownSize; }

Vector2 Text::TextSize() const { return Prepared().size; }

int Text::MissingGlyphCount() const { return pango_layout_get_unknown_glyphs_count(Prepared().layout); }

float Text::CaretX(int index) const {
    Layout& l = Prepared();
    PangoRectangle strong{};
    // From code point index to byte offset, then past the direction mark, as Pango counts it.
    int byte = static_cast<int>(l.prefix + Utf8Offset(text_, index));
    pango_layout_get_cursor_pos(l.layout, byte, &strong, nullptr);
    return Rect().LocalRect().x + l.origin.x + static_cast<float>(strong.x) / PANGO_SCALE;
}

int Text::IndexAt(const Vector2& local) const {
    Layout& l = Prepared();
    skarveld::Rect box = Rect().LocalRect();
    float x = local.x - box.x - l.origin.x;
    // Turns y up into y down from the layout's top: in a box from -50 to 50, a point at 30 lies 20
    // below the top edge, less the origin.
    float y = (box.y + box.height - local.y) - l.origin.y;
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(l.layout, static_cast<int>(x * PANGO_SCALE), static_cast<int>(y * PANGO_SCALE), &byte,
                             &trailing);
    // A hit on the direction mark falls before the text and becomes 0.
    std::size_t inText = static_cast<std::size_t>(std::max(0, byte - static_cast<int>(l.prefix)));
    int index = Utf8Length(std::string_view(text_).substr(0, std::min(inText, text_.size())));
    // `trailing` is above 0 when the point is on the far half of a character, which puts the caret
    // after it.
    return std::min(Length(), index + trailing);
}

void Text::Draw(Painter& painter, const skarveld::Rect& local) {
    // An empty text with a caret still goes on, so that an empty field can show where typing
    // starts.
    if (text_.empty() && caret_ < 0) return;
    Layout& l = Prepared();
    auto* cr = static_cast<cairo_t*>(painter.Native());
    cairo_save(cr);
    // Text lays out with y down from the top left of its box.
    cairo_translate(cr, local.x, local.y + local.height);
    // Flips the axis for Pango, whose glyphs would otherwise come out upside down. The save and
    // restore around it keep the flip from later drawing.
    cairo_scale(cr, 1.0, -1.0);
    Color shown = ShownColor();
    cairo_set_source_rgba(cr, shown.r, shown.g, shown.b, shown.a * painter.Alpha());
    cairo_move_to(cr, l.origin.x, l.origin.y);
    pango_cairo_show_layout(cr, l.layout);
    if (caret_ >= 0) {
        PangoRectangle strong{};
        int byte = static_cast<int>(l.prefix + Utf8Offset(text_, caret_));
        pango_layout_get_cursor_pos(l.layout, byte, &strong, nullptr);
        // The fallback gives the caret a height from the font size when Pango reports none.
        float height = strong.height > 0 ? static_cast<float>(strong.height) / PANGO_SCALE : l.shownSize * 1.2f;
        // Centred on the character edge, with 1.25 units on either side.
        cairo_rectangle(cr, l.origin.x + static_cast<float>(strong.x) / PANGO_SCALE - kCaretWidth * 0.5f,
                        l.origin.y + static_cast<float>(strong.y) / PANGO_SCALE, kCaretWidth, height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace skarveld
