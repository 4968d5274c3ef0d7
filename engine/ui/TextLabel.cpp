#include "engine/ui/TextLabel.h"

#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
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
    f("text", text)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)("richText", richText)(
        "lineSpacing", lineSpacing)("font", font)("bold", bold);
}

const TextLayoutResult& TextLabel::layout() {
    Relayout(lastScale_);
    return layout_;
}

void TextLabel::Relayout(float scale) {
    lastScale_ = scale;
    const std::string& shown = text;
    const Rect r = rectTransform().rect();
    if (key_.text == shown && key_.fontSize == fontSize && key_.alignment == alignment && key_.wrap == wrap &&
        key_.richText == richText && key_.bold == bold && key_.lineSpacing == lineSpacing && key_.font == font &&
        key_.rectMin == r.min() && key_.rectSize == r.size() && key_.scale == scale) {
        return;
    }
    if (fontId_ < 0 || resolvedFont_ != font) {
        resolvedFont_ = font;
        std::string request = font;
        // A font file is looked for below the assets folder first.
        if (WorldBase* w = gameObject().world(); w && (font.ends_with(".ttf") || font.ends_with(".otf"))) {
            const std::string inAssets = w->options().assetsDir + "/" + font;
            std::error_code ec;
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

void TextLabel::Populate(UiDrawContext& ctx) {
    Relayout(ctx.canvasScale);
    if (ctx.color.w <= 0) return;
    const uint32_t base = PackColor(ctx.color);
    for (const LaidOutGlyph& g : layout_.glyphs) {
        ctx.mesh.SetTexture({UiTexture::Kind::Glyphs, g.page});
        // A rich-text colour replaces the label's colour; the alpha, tint and group fade still apply.
        const uint32_t c = g.hasColor ? PackColor(Color(Vector3(g.color), g.color.w * ctx.color.w)) : base;
        const auto vertex = [&](float x, float y, float u, float v) {
            return UiVertex{Vector2(ctx.toScreen * Vector4(x, y, 0, 1)), Vector2(u, v), c};
        };
        ctx.mesh.AddQuad(vertex(g.min.x, g.min.y, g.uvMin.x, g.uvMax.y), vertex(g.min.x, g.max.y, g.uvMin.x, g.uvMin.y),
                         vertex(g.max.x, g.max.y, g.uvMax.x, g.uvMin.y), vertex(g.max.x, g.min.y, g.uvMax.x, g.uvMax.y));
    }
}

}  // namespace engine
