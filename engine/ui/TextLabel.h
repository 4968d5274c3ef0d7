#pragma once
// A text label drawn with FreeType: size, colour, alignment, wrapping, line breaks and the rich-text subset of
// TextLayout.h. The layout is redone only when something it depends on changes (text, size, font, alignment,
// rect size, canvas scale), never every frame.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMaterial.h"

namespace engine {

class TextLabel : public Graphic {
    ENGINE_COMPONENT(TextLabel)
public:
    std::string text;                                // UTF-8
    std::string textKey;                             // when set, `text` is this string of the player's language
    float fontSize = 36;                             // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;                                // break lines at the rect's width
    bool richText = true;
    float lineSpacing = 1;                           // factor on the font's line height
    std::string font = "sans-serif";                 // fontconfig family, or a font file below the assets folder
    bool bold = false;
    TextMaterial material;                           // outline and drop shadow (both off unless set)

    void Describe(Fields& f) override;
    void Populate(UiDrawContext& context) override;

    // Sets the text (no re-layout when it is unchanged).
    void SetText(std::string_view value) {
        if (text != value) text.assign(value);
    }
    // Takes the text of `textKey` in the current language when the language changed since it last did (the
    // interface calls it for every label when the language changes; a label also does when enabled).
    void ApplyTextKey();
    // The current layout, redone first if anything changed (at the canvas scale of the last layout).
    const TextLayoutResult& layout();
    // Size the text needs (width of the widest line, height of all lines), canvas units.
    Vector2 preferredSize() { return layout().size; }

protected:
    void OnEnable() override;

private:
    struct Key {
        std::string text;
        float fontSize = -1;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false, richText = false, bold = false;
        float lineSpacing = 0;
        std::string font;
        Vector2 rectMin{0}, rectSize{0};
        float scale = 0;
    };
    void Relayout(float scale);
    // Adds every glyph's quad moved by `offset` (local units); `color` replaces the glyphs' colours when given.
    void AddGlyphs(UiDrawContext& context, Vector2 offset, const Color* color) const;
    Key key_;
    TextLayoutResult layout_;
    int fontId_ = -1, boldFontId_ = -1;
    std::string resolvedFont_;
    float lastScale_ = 1;
    int stringsVersion_ = 0;  // Strings::version() when textKey was last applied
};

}  // namespace engine
