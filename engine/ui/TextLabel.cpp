#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldBase.h"
#include "engine/ui/FontSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

ENGINE_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft},
                  {"UpperCenter", engine::TextAnchor::UpperCenter}, {"UpperRight", engine::TextAnchor::UpperRight},
                  {"MiddleLeft", engine::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                  {"MiddleRight", engine::TextAnchor::MiddleRight}, {"LowerLeft", engine::TextAnchor::LowerLeft},
                  {"LowerCenter", engine::TextAnchor::LowerCenter}, {"LowerRight", engine::TextAnchor::LowerRight})

namespace engine {

ENGINE_REGISTER_COMPONENT(TextLabel)

void TextLabel::Describe(Fields& f) {
    Graphic::Describe(f);
    f("text", text)("textKey", textKey)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)("richText", richText)(
        "lineSpacing", lineSpacing)("font", font)("bold", bold)("material", material);
}

void TextLabel::OnEnable() {
    Graphic::OnEnable();
    ApplyTextKey();
}

void TextLabel::ApplyTextKey() {
    if (textKey.empty() || stringsVersion_ == Strings::version()) return;
    stringsVersion_ = Strings::version();
    SetText(Strings::Text(textKey));
}

const TextLayoutResult& TextLabel::layout() {
    Relayout(lastScale_);
    return layout_;
}

void TextLabel::Relayout(float scale) {
    lastScale_ = scale;
    const std::string& shown = text;
    const Rect r = rectTransform().rect();
    // key_ holds the inputs of the last layout. A new field that affects the layout has to be
    // compared here, stored below and copied into the settings, or changing it leaves the old
    // glyphs in place. The material is absent because Populate reads it at each call.
    if (key_.text == shown && key_.fontSize == fontSize && key_.alignment == alignment && key_.wrap == wrap &&
        key_.richText == richText && key_.bold == bold && key_.lineSpacing == lineSpacing && key_.font == font &&
        key_.rectMin == r.min() && key_.rectSize == r.size() && key_.scale == scale) {
        return;
    }
    // Regular and bold ids are looked up together, so toggling bold costs a layout but no font
    // lookup.
    if (fontId_ < 0 || resolvedFont_ != font) {
        resolvedFont_ = font;
        std::string request = font;
        // A font file is looked for below the assets folder first.
        if (WorldBase* w = gameObject().world(); w && (font.ends_with(".ttf") || font.ends_with(".otf"))) {
            const std::string inAssets = w->options().assetsDir + "/" + font;
            std::error_code ec;
            // With an error_code, exists() returns false on failure instead of throwing; the name
            // then goes to FontId unchanged.
            if (std::filesystem::exists(inAssets, ec)) request = inAssets;
        }
        FontSystem& fonts = FontSystem::Instance();
        fontId_ = fonts.FontId(request, false);
        boldFontId_ = fonts.FontId(request, true);
    }
    key_.text = shown;
    key_.fontSize = fontSize;
    key_.alignment = alignment;
    key_.wrap = wrap;
    key_.richText = richText;
    key_.bold = bold;
    key_.lineSpacing = lineSpacing;
    key_.font = font;
    key_.rectMin = r.min();
    key_.rectSize = r.size();
    key_.scale = scale;

    TextLayoutSettings s;
    // A bold label uses the bold font for both ids, so bold tags inside it make no difference.
    s.font = bold ? boldFontId_ : fontId_;
    s.boldFont = boldFontId_;
    s.fontSize = fontSize;
    s.pixelScale = scale;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = wrap;
    s.richText = richText;
    s.rectMin = r.min();
    s.rectSize = r.size();
    LayoutText(shown, s, layout_);
}

void TextLabel::AddGlyphs(UiDrawContext& ctx, Vector2 offset, const Color* color) const {
    const uint32_t base = PackColor(color ? *color : ctx.color);
    for (const LaidOutGlyph& g : layout_.glyphs) {
        ctx.mesh.SetTexture({UiTexture::Kind::Glyphs, g.page});
        // A rich-text colour replaces the label's colour; the alpha, tint and group fade still apply.
        const uint32_t c =
            !color && g.hasColor ? PackColor(Color(Vector3(g.color), g.color.w * ctx.color.w)) : base;
        const auto vertex = [&](float x, float y, float u, float v) {
            return UiVertex{Vector2(ctx.toScreen * Vector4(x + offset.x, y + offset.y, 0, 1)), Vector2(u, v), c};
        };
        // Local y points up while v = 0 is the image's top row, so the bottom corners take uvMax.y
        // and the top corners uvMin.y.
        ctx.mesh.AddQuad(vertex(g.min.x, g.min.y, g.uvMin.x, g.uvMax.y), vertex(g.min.x, g.max.y, g.uvMin.x, g.uvMin.y),
                         vertex(g.max.x, g.max.y, g.uvMax.x, g.uvMin.y), vertex(g.max.x, g.min.y, g.uvMax.x, g.uvMax.y));
    }
}

namespace {

// Eight directions around a glyph: copies moved this way, drawn under it, make its outline (or a soft shadow).
constexpr Vector2 kRing[8] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                              {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};

// The alpha of each of `copies` overlapping copies that together cover with `alpha`.
float AlphaOfEach(float alpha, int copies) {
    // Solves 1 - (1 - x)^copies = alpha for x. Alpha 0.5 over 9 copies gives about 0.074 each, and
    // nine such layers blend back to 0.5.
    return 1 - std::pow(1 - std::clamp(alpha, 0.0f, 1.0f), 1.0f / static_cast<float>(copies));
}

}  // namespace

void TextLabel::Populate(UiDrawContext& ctx) {
    // Comes before the transparency test so that lastScale_ and the layout are current even for a
    // label that draws nothing.
    Relayout(ctx.canvasScale);
    if (ctx.color.w <= 0) return;
    // The shadow first, then the outline, then the fill: no glyph's outline covers a neighbour's fill.
    if (material.HasShadow()) {
        const float a = material.shadowColor.w * ctx.color.w;
        if (material.shadowSoftness > 0) {
            // A soft shadow: a centre copy and a ring of copies around it, sharing the shadow's alpha.
            const Color each(Vector3(material.shadowColor), AlphaOfEach(a, 9));
            AddGlyphs(ctx, material.shadowOffset, &each);
            // Where all nine copies overlap, the shadow reaches its full alpha; towards the rim
            // fewer overlap, so it fades out.
            for (const Vector2& d : kRing) AddGlyphs(ctx, material.shadowOffset + d * material.shadowSoftness, &each);
        } else {
            const Color c(Vector3(material.shadowColor), a);
            AddGlyphs(ctx, material.shadowOffset, &c);
        }
    }
    if (material.HasOutline()) {
        const Color c(Vector3(material.outlineColor), material.outlineColor.w * ctx.color.w);
        // The ring's vectors have length 1 (0.7071 on both axes for diagonals), so each copy lies
        // outlineWidth away.
        for (const Vector2& d : kRing) AddGlyphs(ctx, d * material.outlineWidth, &c);
    }
    AddGlyphs(ctx, Vector2(0), nullptr);
}

}  // namespace engine
