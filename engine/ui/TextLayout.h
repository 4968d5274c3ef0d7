#pragma once
// Lays text out into positioned glyphs: UTF-8 decoding, the rich-text subset, line breaks and wrapping,
// alignment. Used by TextLabel; callable on its own for measuring.
//
// Rich text: <b>...</b> bold, <color=#RRGGBB> or <color=#RRGGBBAA> or a colour name (white, black, red, green,
// blue, yellow, orange, grey) ... </color>, <size=N>...</size> (canvas units). Unknown or malformed tags show as
// written. "\n" breaks a line; wrapping breaks at spaces, and between any two CJK characters.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct TextLayoutSettings {
    int font = 0;              // FontSystem font id for regular text
    int boldFont = 0;          // ... and for bold text
    float fontSize = 36;       // canvas units
    float pixelScale = 1;      // screen pixels per canvas unit (glyphs are rasterised at fontSize x pixelScale)
    float lineSpacing = 1;     // factor on the font's line height
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    Vector2 rectMin{0};        // the label's rect in its local space
    Vector2 rectSize{0};
};

struct LaidOutGlyph {
    Vector2 min{0}, max{0};        // quad in the label's local space (canvas units)
    Vector2 uvMin{0}, uvMax{0};
    int page = 0;
    int face = -1;                 // FontSystem face that supplied the glyph
    uint32_t glyphIndex = 0;
    char32_t codepoint = 0;
    Color color = Colors::white;   // rich-text colour
    bool hasColor = false;         // false: the label's own colour
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;  // visible glyphs only (no quads for spaces)
    int lineCount = 0;
    Vector2 size{0};                   // extent of the laid-out text, canvas units
    Vector2 caret{0};                  // pen position after the last character (baseline), local space
    float caretHeight = 0;
};

// Lays out `text` with `settings` into `out` (its storage is reused).
void LayoutText(std::string_view text, const TextLayoutSettings& settings, TextLayoutResult& out);

// Decodes one UTF-8 code point at `i` and advances `i`; invalid bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i);
// Number of code points in `s`.
size_t Utf8Length(std::string_view s);

}  // namespace engine
