// Elements kept out of sight while their panel is too narrow for them, as the session-end screen's panels grow
// from a sliver: a label below the width its text needs, an inner panel below its own width; fading in over the
// next stretch, whole beyond it, and right in the very frame in which code resized the panel (before the next
// layout has caught the children up).

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/WorldFixture.h"
#include "toolkit/ShowWhenItFits.h"

using namespace engine;

namespace {

// Resizes a panel from its Update, as a screen's animation does within a frame.
class PanelSizer : public Component {
    ENGINE_COMPONENT(PanelSizer)
public:
    Ref<RectTransform> panel;
    Vector2 size{0};
    bool pending = false;

protected:
    void Update() override {
        if (!pending || !panel) return;
        pending = false;
        panel->SetSizeDelta(size);
    }
};

class ShowWhenItFitsTest : public WorldFixture {
protected:
    ShowWhenItFitsTest() {
        world.screen.width = 1080;
        world.screen.height = 1920;
        SceneObject* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* p = root->CreateChild("Panel");
        panel = p->AddComponent<RectTransform>();
        panel->sizeDelta = {628, 96};
        SceneObject* l = p->CreateChild("Text");
        auto* rt = l->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        label = l->AddComponent<TextLabel>();
        label->text = "Best  12:34";
        label->fontSize = 40;
        label->wrap = false;
        reveal = l->AddComponent<ShowWhenItFits>();
        reveal->padding = 10;
        reveal->fadeWidth = 50;
        SceneObject* inner = p->CreateChild("Inner");
        auto* innerRect = inner->AddComponent<RectTransform>();
        innerRect->sizeDelta = {300, 40};
        innerReveal = inner->AddComponent<ShowWhenItFits>();
        innerReveal->padding = 0;
        innerReveal->fadeWidth = 0;
        sizer = world.CreateObject("Sizer")->AddComponent<PanelSizer>();
        sizer->panel = panel;
        Frames(2);
    }
    float Alpha() const { return label->GetComponent<CanvasGroup>()->alpha; }
    float InnerAlpha() const { return innerReveal->GetComponent<CanvasGroup>()->alpha; }
    // Resizes the panel inside the next frame and returns the label's alpha at the end of it.
    float AlphaAfterResizeTo(float width) {
        sizer->size = {width, 96};
        sizer->pending = true;
        Frames(1);
        return Alpha();
    }

    RectTransform* panel = nullptr;
    TextLabel* label = nullptr;
    ShowWhenItFits* reveal = nullptr;
    ShowWhenItFits* innerReveal = nullptr;
    PanelSizer* sizer = nullptr;
};

TEST_F(ShowWhenItFitsTest, TheAlphaOnBothSidesOfTheRoomTheTextNeeds) {
    struct Case {
        float room, alpha;
    };
    // A 200-unit text with 10 of padding on each side needs 220; it is whole from 270.
    const Case cases[] = {{0, 0}, {219, 0}, {220, 0}, {245, 0.5f}, {269, 0.98f}, {270, 1}, {900, 1}};
    for (const Case& c : cases) EXPECT_NEAR(reveal->AlphaFor(c.room, 200), c.alpha, 1e-4f) << "room " << c.room;
    reveal->fadeWidth = 0;
    EXPECT_EQ(reveal->AlphaFor(219, 200), 0) << "without a fade: hidden below the need";
    EXPECT_EQ(reveal->AlphaFor(220, 200), 1) << "and whole at it";
}

TEST_F(ShowWhenItFitsTest, ALabelAndAnInnerPanelAreHiddenInTheVeryFrameTheirPanelShrinksAndBackWhenItGrows) {
    EXPECT_EQ(Alpha(), 1) << "a full-width panel shows its text";
    const float needed = label->preferredSize().x + 2 * reveal->padding;
    ASSERT_GT(needed, 62) << "the text is wider than the sliver the panel starts from";
    EXPECT_EQ(AlphaAfterResizeTo(62), 0) << "hidden in the frame the panel became a sliver";
    EXPECT_EQ(AlphaAfterResizeTo(needed - 1), 0);
    EXPECT_GT(AlphaAfterResizeTo(needed + 25), 0);
    EXPECT_LT(Alpha(), 1);
    EXPECT_EQ(AlphaAfterResizeTo(628), 1);
    // An inner panel of fixed width shows exactly while its parent is at least as wide.
    EXPECT_EQ(InnerAlpha(), 1);
    AlphaAfterResizeTo(299);
    EXPECT_EQ(InnerAlpha(), 0);
    AlphaAfterResizeTo(300);
    EXPECT_EQ(InnerAlpha(), 1);
    // The label's own colour is left alone: the fade goes through its canvas group.
    EXPECT_EQ(label->color.w, 1);
}

}  // namespace
