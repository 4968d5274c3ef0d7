#pragma once
// Fonts and the glyph atlas, shared by every world of the process (fonts are read-only system resources).
//
// Families are found at run time through fontconfig ("sans-serif" finds DejaVu Sans on Debian). Each font falls
// back per glyph: a character the font lacks is taken from a CJK font (zh-cn) and then from any installed font
// whose character set holds it, so the game's Chinese banner texts draw with a Latin primary font. A family that
// is not installed falls back to the default with one warning; with no usable font at all text lays out with
// blank advances and draws nothing. Glyphs are rasterised on first use into RGBA atlas pages (white, coverage in
// alpha) that the window's renderer uploads when their version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// One rasterised glyph at one pixel size.
struct GlyphInfo {
    int face = -1;             // index of the face that supplied it (-1: none, a blank advance)
    uint32_t glyphIndex = 0;   // 0 is the face's "missing glyph" box
    float advance = 0;         // pixels
    Vector2 bearing{0};        // left and top of the bitmap relative to the pen on the baseline, pixels
    Vector2 size{0};           // bitmap size, pixels (0 for blanks such as spaces)
    int page = 0;              // atlas page
    Vector2 uvMin{0}, uvMax{0};
};

// Vertical metrics of a font at one pixel size.
struct FontMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below the baseline (positive)
    float lineHeight = 0; // baseline to baseline
};

class FontSystem {
public:
    static FontSystem& Instance();
    ~FontSystem();

    // A font for `family` (a fontconfig family name, or a .ttf/.otf/.ttc file path) in regular or bold weight.
    // Always valid; a family that cannot be found logs one warning and gives the default font.
    int FontId(std::string_view family, bool bold);
    // The glyph of `codepoint` in font `font` at `pixelSize` (clamped to 4..256), from a fallback face if needed.
    const GlyphInfo& Glyph(int font, char32_t codepoint, int pixelSize);
    FontMetrics Metrics(int font, int pixelSize);
    // The family name of face `face` ("DejaVu Sans", "WenQuanYi Micro Hei"); "" when unknown.
    std::string FaceFamily(int face) const;
    // The primary face of font `font` (-1 when no font could be loaded).
    int PrimaryFace(int font) const;

    static constexpr int kPageSize = 1024;
    int pageCount() const;
    // RGBA8 pixels of an atlas page, top row first, kPageSize x kPageSize.
    const unsigned char* pagePixels(int page) const;
    // Increases whenever glyphs are added to the page.
    uint32_t pageVersion(int page) const;

    struct Impl;

private:
    FontSystem();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
