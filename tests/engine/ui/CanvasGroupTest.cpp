// Canvas-group alpha multiplies down the hierarchy; a disabled canvas draws nothing and takes no events.

#include "UiFixture.h"

using namespace engine;

namespace {

// Builds small canvases, changes a group or the canvas itself, and reads the outcome from a
// freshly built mesh or a raycast. Changes are made directly on the components and show up in the
// next build.
class CanvasGroupTest : public UiFixture {};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheHierarchy) {
    SceneObject* canvas = MakeCanvas();
    RectTransform* outer = AddRect(canvas, "Outer", {0.5f, 0.5f}, {0, 0}, {500, 500});
    auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    RectTransform* inner = AddRect(&outer->gameObject(), "Inner", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* image = AddImage(&inner->gameObject(), "Image", {0, 0}, {100, 100});
    image->color = Color(1, 1, 1, 0.8f);
    // The packed vertex colour holds alpha in its top eight bits. Each call rebuilds the mesh, so
    // it sees the latest group settings.
    const auto alpha = [&] { return world.ui().BuildMesh().vertices().at(0).color >> 24; };
    // 0.8 from the image times 0.5 times 0.5 from the two groups is 0.2.
    EXPECT_EQ(alpha(), PackColor(Color(1, 1, 1, 0.2f)) >> 24);
    innerGroup->ignoreParentGroups = true;
    // Without the outer group, 0.8 × 0.5 = 0.4 remains.
    EXPECT_EQ(alpha(), PackColor(Color(1, 1, 1, 0.4f)) >> 24);
    innerGroup->alpha = 0;
    EXPECT_TRUE(world.ui().BuildMesh().vertices().empty()) << "fully transparent graphics add nothing";
}

TEST_F(CanvasGroupTest, DisabledCanvasDrawsNothingAndTakesNoEvents) {
    SceneObject* canvas = MakeCanvas();
    Button* b = AddButton(canvas, "Play", {0, 0}, {200, 200});
    EXPECT_FALSE(world.ui().BuildMesh().vertices().empty());
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(world.ui().BuildMesh().vertices().empty());
    EXPECT_EQ(world.ui().Raycast({270, 480}), nullptr);
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    // Lays the canvas out again after it is enabled, before the raycast looks for the button.
    world.ui().Layout();
    EXPECT_EQ(world.ui().Raycast({270, 480}), b->GetComponent<Image>());
}

}  // namespace
