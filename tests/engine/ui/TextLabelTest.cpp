// Text layout: the Chinese banner texts through the fallback font, line breaks, wrapping, rich text, alignment
// and a missing font.

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/FontSystem.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

// Lays out labels and checks the glyphs: which font face each comes from, where it sits, its
// colour, and the quads it becomes in the UI mesh. Tests change a label's fields and then read
// layout(), which picks up text and style changes by itself; after a change to the rect they run
// the UI's Layout() first. Glyph positions are relative to the centre of the label's rect, with y
// up. The material tests go one step further and compare vertices within the built mesh.
class TextLabelTest : public UiFixture {
protected:
    TextLabelTest() { SetScreen(1080, 1920); }
    // Makes a centred label, with the canvas created on the first call and shared after that.
    // Layout() runs before it returns, so the rect has its size when a test asks for glyphs.
    TextLabel* Label(const char* text, Vector2 size = {800, 200}) {
        if (!canvas) canvas = MakeCanvas();
        TextLabel* l = AddRect(canvas, "Label", {0.5f, 0.5f}, {0, 0}, size)->gameObject().AddComponent<TextLabel>();
        l->text = text;
        world.ui().Layout();
        return l;
    }
    SceneObject* canvas = nullptr;
};

class BannerTest : public TextLabelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BannerTest, ChineseBannersUseTheFallbackFontsGlyphs) {
    TextLabel* label = Label(GetParam());
    const TextLayoutResult& layout = label->layout();
    ASSERT_EQ(layout.glyphs.size(), 4u);
    FontSystem& fonts = FontSystem::Instance();
    // The face a plain sans-serif request finds first; a banner glyph from any other face came
    // through the fallback.
    const int primary = fonts.PrimaryFace(fonts.FontId("sans-serif", false));
    for (const LaidOutGlyph& g : layout.glyphs) {
        EXPECT_NE(g.face, primary) << "the Latin font has no such glyph";
        EXPECT_NE(g.glyphIndex, 0u) << "a real glyph, not the missing-glyph box";
        EXPECT_GT(g.max.x - g.min.x, 0);
        EXPECT_NE(fonts.FaceFamily(g.face).find("WenQuanYi"), std::string::npos) << fonts.FaceFamily(g.face);
    }
}

INSTANTIATE_TEST_SUITE_P(Banners, BannerTest,
                         ::testing::Values("冰河时代", "地爆天星", "随风疾行", "红莲之路", "万象天引"));

TEST_F(TextLabelTest, MixedScriptsTakeEachGlyphFromTheFontThatHasIt) {
    TextLabel* label = Label("Lv 冰");
    const auto& glyphs = label->layout().glyphs;
    // Four characters but three glyphs, since the space makes none; index 2 is therefore the
    // Chinese character.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].face, glyphs[1].face);
    EXPECT_NE(glyphs[0].face, glyphs[2].face);
    EXPECT_EQ(FontSystem::Instance().FaceFamily(glyphs[0].face), "DejaVu Sans");
}

TEST_F(TextLabelTest, LineBreaksAndWrappingStayInsideTheRect) {
    TextLabel* label = Label("one\ntwo");
    EXPECT_EQ(label->layout().lineCount, 2);
    label->text = "the quick brown fox jumps over the lazy dog";
    label->fontSize = 40;
    label->rectTransform().sizeDelta = {300, 400};
    world.ui().Layout();
    const TextLayoutResult& wrapped = label->layout();
    EXPECT_GE(wrapped.lineCount, 3);
    for (const LaidOutGlyph& g : wrapped.glyphs) {
        // The rect is 300 wide around its centre, so its edges are at -150 and 150, with half a
        // unit of tolerance.
        EXPECT_LE(g.max.x, 150 + 0.5f);
        EXPECT_GE(g.min.x, -150 - 0.5f);
    }
    label->wrap = false;
    // No Layout() is needed here: the rect is unchanged, and layout() sees the new wrap setting
    // itself.
    EXPECT_EQ(label->layout().lineCount, 1);
    // Chinese text wraps between any two characters.
    label->wrap = true;
    label->text = "冰河时代地爆天星随风疾行";
    // Three characters take 120 units and a fourth would need 160, so the twelve characters fill
    // four lines.
    label->rectTransform().sizeDelta = {130, 400};
    world.ui().Layout();
    EXPECT_EQ(label->layout().lineCount, 4) << "three 40-unit characters per 130-unit line";
}

TEST_F(TextLabelTest, RichTextColourSizeAndBold) {
    TextLabel* label = Label("<color=#ff0000>R</color>G<size=72>S</size><b>B</b><i>");
    const auto& g = label->layout().glyphs;
    ASSERT_EQ(g.size(), 7u) << "R, G, S, B and the unknown tag <i> shown as written";
    EXPECT_TRUE(g[0].hasColor);
    EXPECT_EQ(g[0].color, Colors::red);
    EXPECT_FALSE(g[1].hasColor);
    // The factor is loose because S and G differ in shape as well as in size.
    EXPECT_GT(g[2].max.y - g[2].min.y, 1.5f * (g[1].max.y - g[1].min.y)) << "S at size 72";
    EXPECT_NE(FontSystem::Instance().FaceFamily(g[3].face).find("DejaVu"), std::string::npos);
    EXPECT_EQ(g[4].codepoint, U'<');

    label->richText = false;
    // With tags off, each character is drawn. This equality relies on the text having no spaces,
    // which make no glyphs.
    EXPECT_EQ(label->layout().glyphs.size(), Utf8Length(label->text));
}

TEST_F(TextLabelTest, AlignmentPlacesTheLine) {
    TextLabel* label = Label("Hi", {400, 100});
    label->alignment = TextAnchor::MiddleRight;
    // The right edge of a 400-unit rect is at 200; the tolerance leaves room for the blank margin
    // beside a glyph.
    EXPECT_NEAR(label->layout().glyphs.back().max.x, 200, 4);
    label->alignment = TextAnchor::UpperLeft;
    EXPECT_NEAR(label->layout().glyphs.front().min.x, -200, 4);
    // The top edge is at 50, so the first line must begin within one font size of it.
    EXPECT_GT(label->layout().glyphs.front().max.y, 50 - label->fontSize);
}

TEST_F(TextLabelTest, MissingFontFallsBackWithAWarning) {
    LogCapture log;
    TextLabel* label = Label("Score");
    label->font = "No Such Font Family";
    EXPECT_EQ(label->layout().glyphs.size(), 5u);
    // The warning comes from looking up the new name during layout(). The text is still laid out
    // in full, and a second bad name adds a second warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    label->font = "fonts/missing.ttf";
    EXPECT_EQ(label->layout().glyphs.size(), 5u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(TextLabelTest, DrawnGlyphsCarryTheLabelColourAndRelayoutOnlyOnChange) {
    TextLabel* label = Label("AB");
    label->color = Color(0, 0, 1, 0.5f);
    const UiMesh& mesh = world.ui().BuildMesh();
    // Two letters, one quad each, two triangles a quad.
    ASSERT_EQ(mesh.triangleCount(), 4);
    EXPECT_EQ(mesh.vertices()[0].color, PackColor(Color(0, 0, 1, 0.5f)));
    // The address of the glyph data serves as the mark: it must be the same after another build
    // with nothing changed.
    const LaidOutGlyph* before = label->layout().glyphs.data();
    world.ui().BuildMesh();
    EXPECT_EQ(label->layout().glyphs.data(), before) << "unchanged text keeps its layout";
}

// What the text material adds under the fill: copies of every glyph, in its colours, drawn first.
struct MaterialCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    TextMaterial material;
    int copiesUnder;  // glyph copies drawn before the fill
};

class TextMaterialTest : public TextLabelTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(TextMaterialTest, OutlineAndShadowAreCopiesUnderTheFill) {
    TextLabel* label = Label("AB");
    label->color = Color(1, 0.85f, 0.2f, 1);
    label->material = GetParam().material;
    const UiMesh& mesh = world.ui().BuildMesh();
    // One quad for each of the two letters; the added copy is the fill itself.
    const int quadsPerCopy = 2, copies = GetParam().copiesUnder + 1;
    ASSERT_EQ(mesh.triangleCount(), quadsPerCopy * 2 * copies);
    const auto& v = mesh.vertices();
    // Vertices are not shared: six a quad, so 12 for each copy of "AB".
    const size_t perCopy = static_cast<size_t>(quadsPerCopy) * 6;
    // Index of the first fill vertex; everything before it belongs to the copies underneath.
    const size_t fill = v.size() - perCopy;
    for (size_t i = fill; i < v.size(); ++i) EXPECT_EQ(v[i].color, PackColor(label->color)) << "the fill is last";
    for (size_t i = 0; i < fill; ++i) EXPECT_NE(v[i].color, PackColor(label->color)) << "copies in their own colour";
    // Each copy is the fill's quads moved; none is moved further than the outline and the shadow reach.
    const TextMaterial& m = GetParam().material;
    const float reach = m.outlineWidth + glm::length(m.shadowOffset) + m.shadowSoftness + 0.01f;  // 1 px a unit
    for (size_t i = 0; i < fill; ++i) {
        // Each copy lists its vertices in the fill's order, so i % perCopy finds the matching
        // corner.
        const Vector2 moved = v[i].position - v[fill + i % perCopy].position;
        EXPECT_LE(glm::length(moved), reach);
        EXPECT_GT(glm::length(moved), 0.5f) << "a copy right under the fill would show nothing";
    }
}

// An outline is eight copies and a hard shadow one, so together they make nine. An outline with a
// fully clear colour adds no copies at all.
INSTANTIATE_TEST_SUITE_P(
    Materials, TextMaterialTest,
    ::testing::Values(MaterialCase{"None", {}, 0},
                      MaterialCase{"Outline", {.outlineWidth = 4}, 8},
                      MaterialCase{"ClearOutlineIsOff", {.outlineWidth = 4, .outlineColor = Colors::clear}, 0},
                      MaterialCase{"HardShadow", {.shadowOffset = {3, -3}}, 1},
                      MaterialCase{"SoftShadow", {.shadowOffset = {3, -3}, .shadowSoftness = 2}, 9},
                      MaterialCase{"OutlineAndShadow", {.outlineWidth = 4, .shadowOffset = {3, -3}}, 9}),
    [](const ::testing::TestParamInfo<MaterialCase>& c) { return std::string(c.param.name); });

TEST_F(TextLabelTest, TheOutlineFadesWithTheLabelAndScalesWithTheCanvas) {
    TextLabel* label = Label("A");
    label->color = Color(1, 1, 1, 0.5f);
    label->material.outlineWidth = 4;
    label->material.outlineColor = Color(0, 0, 0, 1);
    const UiMesh& mesh = world.ui().BuildMesh();
    // Eight outline copies and the fill, two triangles each.
    ASSERT_EQ(mesh.triangleCount(), 2 * 9);
    // The outline's alpha is multiplied by the label's: 1 * 0.5 = 0.5.
    EXPECT_EQ(mesh.vertices()[0].color, PackColor(Color(0, 0, 0, 0.5f))) << "the label's alpha fades its outline";
    // The first copy is moved right by the outline width in canvas units: half of it in pixels at half the size.
    SetScreen(540, 960);
    world.ui().BuildMesh();
    const auto& v = world.ui().mesh().vertices();
    // The last six vertices are the fill's only quad, so this compares the same corner in the
    // first copy and the fill: 4 units * 0.5 = 2 pixels.
    EXPECT_NEAR(v[0].position.x - v[v.size() - 6].position.x, 2, 0.01f);
    EXPECT_NEAR(v[0].position.y - v[v.size() - 6].position.y, 0, 0.01f);
}

}  // namespace

