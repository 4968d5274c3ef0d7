#pragma once
// How a text label's glyphs are drawn besides their fill: an outline around each glyph and a drop shadow
// (optionally soft) under it, so that light text stays readable over light ground. Both are off by default;
// a label's "material" record in data turns them on. Widths and offsets are canvas units.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

struct TextMaterial {
    float outlineWidth = 0;                   // 0: no outline
    Color outlineColor = Colors::black;
    Vector2 shadowOffset{0};                  // (0, 0): no shadow; x right, y up
    Color shadowColor{0, 0, 0, 0.5f};
    float shadowSoftness = 0;                 // blur radius of the shadow; 0: a hard copy

    void Describe(Fields& f) {
        f("outlineWidth", outlineWidth)("outlineColor", outlineColor)("shadowOffset", shadowOffset)(
            "shadowColor", shadowColor)("shadowSoftness", shadowSoftness);
    }
    bool HasOutline() const { return outlineWidth > 0 && outlineColor.w > 0; }
    bool HasShadow() const { return shadowOffset != Vector2(0) && shadowColor.w > 0; }
};

}  // namespace engine
