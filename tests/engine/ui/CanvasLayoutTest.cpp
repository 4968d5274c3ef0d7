// Reference-resolution scaling, anchors, stretched insets and the link between rect values and transforms.

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {

// Checks layout by building rects on a canvas, running a layout pass and comparing the results in
// screen pixels. Canvas units times the canvas's scale factor give pixels, so the parameterised
// tests multiply their expected offsets by it. The later tests use a 1080 × 1920 screen, where the
// scale is 1 and both units agree. Tests that change a rect or group directly run Layout again
// before they read; the rect setters are checked without one.
struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorBlendsWidthAndHeight) {
    const ScaleCase c = GetParam();
    SetScreen(c.width, c.height);
    auto* canvas = MakeCanvas("Canvas", 0, c.match)->GetComponent<Canvas>();
    world.ui().Layout();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
    // The canvas rect spans the screen in canvas units.
    EXPECT_NEAR(canvas->rectTransform().size().x * canvas->scaleFactor(), static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(canvas->rectTransform().size().y * canvas->scaleFactor(), static_cast<float>(c.height), 0.01f);
}

// The reference size is 1080 × 1920. Match 0 follows the width, so 540 / 1080 = 0.5; match 1
// follows the height, so 1080 / 1920 = 0.5625. At 0.5 the two ratios 2 and 0.5 blend to √(2 × 0.5)
// = 1, where an ordinary average would give 1.25.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{540, 960, 0, 0.5f},
                                           ScaleCase{1920, 1080, 0, 1920.0f / 1080}, ScaleCase{1920, 1080, 1, 0.5625f},
                                           // Geometric mean: twice as wide, half as tall keeps scale 1.
                                           ScaleCase{2160, 960, 0.5f, 1}));

// A screen size and the width-to-height match used for it.
struct Shape {
    int width, height;
    float match;
};

class AnchorTest : public UiFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(AnchorTest, PinnedAndStretchedRectsFollowTheScreen) {
    const Shape s = GetParam();
    SetScreen(s.width, s.height);
    SceneObject* canvasObject = MakeCanvas("Canvas", 0, s.match);
    // The last pair is the pivot. Anchor and pivot are both the top right corner, so the negative
    // offsets move the element inwards from that corner.
    RectTransform* corner = AddRect(canvasObject, "Corner", {1, 1}, {-20, -30}, {200, 100}, {1, 1});
    RectTransform* centre = AddRect(canvasObject, "Centre", {0.5f, 0.5f}, {0, 0}, {300, 300});
    RectTransform* stretch = AddRect(canvasObject, "Stretch", {0, 0}, {0, 0}, {0, 0});
    // Insets from the parent's edges: 10 left, 20 bottom, 30 right and 40 top, all in canvas
    // units.
    stretch->SetStretch({10, 20}, {30, 40});
    RectTransform* child = AddRect(&corner->gameObject(), "Child", {0, 0}, {0, 0}, {50, 50}, {0, 0});
    world.ui().Layout();
    const float k = canvasObject->GetComponent<Canvas>()->scaleFactor();
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);

    const Rect c = corner->screenRect();
    EXPECT_NEAR(c.x + c.width, W - 20 * k, 0.01f);
    EXPECT_NEAR(c.y + c.height, H - 30 * k, 0.01f);
    EXPECT_NEAR(c.width, 200 * k, 0.01f);
    EXPECT_NEAR(c.height, 100 * k, 0.01f);
    // World positions are screen pixels: the pivot of the corner element sits at its top right.
    EXPECT_NEAR(corner->transform().position().x, W - 20 * k, 0.01f);

    EXPECT_NEAR(centre->transform().position().x, W / 2, 0.01f);
    EXPECT_NEAR(centre->transform().position().y, H / 2, 0.01f);

    const Rect r = stretch->screenRect();
    EXPECT_NEAR(r.x, 10 * k, 0.01f);
    EXPECT_NEAR(r.y, 20 * k, 0.01f);
    EXPECT_NEAR(r.x + r.width, W - 30 * k, 0.01f);
    EXPECT_NEAR(r.y + r.height, H - 40 * k, 0.01f);
    EXPECT_NEAR(stretch->offsetMin().x, 10, 1e-4f);
    // Offsets are signed distances from the anchors in canvas units, so the top inset of 40 reads
    // back as -40 and is not scaled.
    EXPECT_NEAR(stretch->offsetMax().y, -40, 1e-4f);

    // A child anchored at its parent's lower-left corner.
    EXPECT_NEAR(child->transform().position().x, c.x, 0.01f);
    EXPECT_NEAR(child->transform().position().y, c.y, 0.01f);
}

// The first shape has scale 0.5, which puts the corner's right edge at 540 - 10 = 530. The second
// has √(1280/1080 × 720/1920) = 2/3, so the edge lies at about 1266.7.
INSTANTIATE_TEST_SUITE_P(Shapes, AnchorTest, ::testing::Values(Shape{540, 960, 0}, Shape{1280, 720, 0.5f}));

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, MovedTransformIsReadBackAndSettersApplyAtOnce) {
    SetScreen(1080, 1920);
    SceneObject* canvasObject = MakeCanvas();
    RectTransform* rt = AddRect(canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {100, 100});
    world.ui().Layout();

    // Code (a tween of world position) moves the transform; the next layout keeps it there.
    rt->transform().SetPosition(Vector3(700, 1000, 0));
    world.ui().Layout();
    // A second pass shows that the moved position is stable: reading it back into the rect values
    // must not shift it again.
    world.ui().Layout();
    EXPECT_NEAR(rt->transform().position().x, 700, 1e-3f);
    // The screen centre is the anchor at (540, 960), so the new position reads back as an offset
    // of (160, 40).
    EXPECT_NEAR(rt->anchoredPosition.x, 700 - 540, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 1000 - 960, 1e-3f);

    // Rect values written through the setter move the transform before any layout.
    rt->SetAnchoredPosition({-100, 0});
    // 540 - 100 = 440, read with no layout in between.
    EXPECT_NEAR(rt->transform().position().x, 440, 1e-3f);
    rt->SetSizeDelta({300, 50});
    EXPECT_NEAR(rt->screenRect().width, 300, 1e-3f);
}

TEST_F(RectTransformTest, LayoutGroupsPlaceActiveChildrenInOrder) {
    SetScreen(1080, 1920);
    SceneObject* canvasObject = MakeCanvas();
    RectTransform* row = AddRect(canvasObject, "Row", {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->paddingLeft = 5;
    RectTransform* a = AddRect(&row->gameObject(), "A", {0.5f, 0.5f}, {0, 0}, {50, 40});
    RectTransform* hidden = AddRect(&row->gameObject(), "Hidden", {0.5f, 0.5f}, {0, 0}, {50, 40});
    RectTransform* b = AddRect(&row->gameObject(), "B", {0.5f, 0.5f}, {0, 0}, {60, 40});
    // Sits between A and B, so a group that still reserved room for it would push B to the right.
    hidden->gameObject().SetActive(false);
    world.ui().Layout();
    // The row is 400 wide and centred on x = 540, so it starts at 340. A then begins at 345 and B
    // at 405, with one gap between them and none for the hidden child.
    const float left = 540 - 200;
    EXPECT_NEAR(a->screenRect().x, left + 5, 1e-3f);
    EXPECT_NEAR(b->screenRect().x, left + 5 + 50 + 10, 1e-3f);
    // y grows upwards: the row is 100 tall around 960, so its top edge, where A has to touch, is
    // at 1010.
    EXPECT_NEAR(a->screenRect().y + a->screenRect().height, 960 + 50, 1e-3f) << "upper-left alignment";

    group->childAlignment = TextAnchor::MiddleCenter;
    world.ui().Layout();
    const float used = 50 + 10 + 60;
    // The children and the gap use 120 of the 395 units right of the padding. Half of the
    // remaining 275 goes in front, so A starts at 345 + 137.5 = 482.5.
    EXPECT_NEAR(a->screenRect().x, left + 5 + (400 - 5 - used) / 2, 1e-3f);
    EXPECT_NEAR(b->screenRect().center().y, 960, 1e-3f);

    auto* column = AddRect(canvasObject, "Column", {0.5f, 0.5f}, {0, 0}, {100, 300})->gameObject().AddComponent<VerticalLayoutGroup>();
    // With both flags on, the column sets the width of its children and stretches it to its own,
    // so 10 becomes 100. Heights are left as they were.
    column->childControlWidth = column->childForceExpandWidth = true;
    RectTransform* top = AddRect(&column->gameObject(), "Top", {0.5f, 0.5f}, {0, 0}, {10, 30});
    RectTransform* next = AddRect(&column->gameObject(), "Next", {0.5f, 0.5f}, {0, 0}, {10, 30});
    world.ui().Layout();
    EXPECT_NEAR(top->screenRect().width, 100, 1e-3f) << "controlled and expanded cross axis";
    // The first child lies above the second, by exactly one height of 30 as no spacing is set.
    EXPECT_NEAR(top->screenRect().y - next->screenRect().y, 30, 1e-3f);
}

}  // namespace
