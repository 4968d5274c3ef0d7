// The layout pass: a headless world lays out once a frame (in the input slot), so whatever code changed between
// two frames (a rect value, the screen size, the canvas object's placement) must be in place before that frame's
// pointer events are delivered; and the walk must find every element whatever its class or its component count.

#include <utility>

#include "UiFixture.h"

using namespace engine;

namespace {

class LayoutPassTest : public UiFixture {
protected:
    LayoutPassTest() {
        SetScreen(1080, 1920);
        canvas = MakeCanvas();
    }
    Button* CountedButton(const char* name, Vector2 at, UiCounter*& counter) {
        Button* b = AddButton(canvas, name, at, {200, 200});
        counter = Counter();
        b->onClick.Add(counter, &UiCounter::Hit);
        return b;
    }
    SceneObject* canvas = nullptr;
};

TEST_F(LayoutPassTest, ARectChangedBetweenFramesIsHitWhereItIsNow) {
    UiCounter* clicks = nullptr;
    Button* b = CountedButton("Play", {0, 0}, clicks);
    Frames(2);
    auto* rt = b->GetComponent<RectTransform>();
    struct Step {
        const char* what;
        std::pair<Vector2, Vector2> change;  // anchored position, size delta
        Vector2 tap;
        int clicks;
    };
    const Step steps[] = {
        {"moved right: its old centre misses", {{300, 0}, {200, 200}}, {540, 960}, 0},
        {"its new centre hits", {{300, 0}, {200, 200}}, {840, 960}, 1},
        {"grown: a point beyond the old edge hits", {{300, 0}, {500, 200}}, {840 + 200, 960}, 2},
        {"shrunk: the same point misses", {{300, 0}, {100, 200}}, {840 + 200, 960}, 2},
    };
    for (const Step& s : steps) {
        rt->anchoredPosition = s.change.first;
        rt->sizeDelta = s.change.second;
        driver.Tap(s.tap);
        Frames(3);
        EXPECT_EQ(clicks->count, s.clicks) << s.what;
    }
}

TEST_F(LayoutPassTest, AResizedScreenIsLaidOutBeforeThePointerIsDelivered) {
    UiCounter* clicks = nullptr;
    Button* b = AddButton(canvas, "Corner", {0, 0}, {200, 200})->GetComponent<Button>();
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vector2(1, 1);
    rt->anchoredPosition = {-100, -100};
    clicks = Counter();
    b->onClick.Add(clicks, &UiCounter::Hit);
    Frames(2);
    // Half the size: scale 0.5, the button's centre 50 pixels in from the new top right corner.
    SetScreen(540, 960);
    driver.Tap({540 - 50, 960 - 50});
    Frames(3);
    EXPECT_EQ(clicks->count, 1);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f, 1e-4f);
    EXPECT_NEAR(rt->screenRect().width, 100, 0.01f);
}

TEST_F(LayoutPassTest, ACanvasObjectPlacedByCodeIsPutBackAndAnUnchangedOneIsLeftAlone) {
    Frames(1);
    Transform& t = canvas->transform;
    const uint32_t settled = t.changeStamp();
    Frames(3);
    EXPECT_EQ(t.changeStamp(), settled) << "an unchanged screen leaves the canvas (and all below it) unmoved";
    t.SetLocalScale(Vector3(3));
    t.SetLocalRotation(EulerToQuaternion({0, 0, 30}));
    Frames(1);
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(t.localRotation(), Quaternion(1, 0, 0, 0));
    SetScreen(2160, 3840);
    Frames(1);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 1));
}

// Many classes of graphic, so the walk's table of classes grows while it is in use.
template <int N>
class NumberedImage : public Image {};

template <int... N>
void AddNumbered(SceneObject* parent, std::integer_sequence<int, N...>, std::vector<Image*>& out) {
    (out.push_back(parent->CreateChild("n")->AddComponent<NumberedImage<N>>()), ...);
}

TEST_F(LayoutPassTest, EveryGraphicIsFoundWhateverItsClassOrItsPlaceAmongManyComponents) {
    std::vector<Image*> images;
    AddNumbered(canvas, std::make_integer_sequence<int, 48>{}, images);
    for (size_t i = 0; i < images.size(); ++i) {
        auto* rt = images[i]->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = Vector2(0, 0);
        rt->anchoredPosition = {20 + 40 * static_cast<float>(i % 24), 20 + 40 * static_cast<float>(i / 24)};
        rt->sizeDelta = {30, 30};
    }
    // An element whose graphic comes after twenty other components.
    SceneObject* crowded = canvas->CreateChild("Crowded");
    auto* crowdedRect = crowded->AddComponent<RectTransform>();
    crowdedRect->anchoredPosition = {0, 300};
    crowdedRect->sizeDelta = {100, 100};
    for (int i = 0; i < 20; ++i) crowded->AddComponent<UiCounter>();
    Image* late = crowded->AddComponent<Image>();
    Frames(1);
    world.ui().Layout();
    for (size_t i = 0; i < images.size(); ++i) {
        const Vector2 at = images[i]->GetComponent<RectTransform>()->screenRect().center();
        EXPECT_EQ(world.ui().Raycast(at), images[i]) << "graphic " << i;
    }
    EXPECT_EQ(world.ui().Raycast({540, 960 + 300}), late);
}

}  // namespace

namespace {

// The layout tints a control from the canvas groups it passes on its way down; what it finds must be what the
// control's own look upwards (IsInteractable, which presses and clicks use) finds.
TEST_F(LayoutPassTest, AControlIsTintedAsInteractableExactlyWhenItsGroupsAllowIt) {
    struct Case {
        const char* what;
        bool aboveCanvas;    // a group on an object above the canvas, not interactable
        bool panelDisabledFirst;  // the panel's first group is disabled; a second one is not interactable
        bool panelBlocks;    // the panel's (only, enabled) group is not interactable
        bool ignoreParents;  // a group on the button's own object ignores those above
        bool expected;
    };
    const Case cases[] = {
        {"no groups", false, false, false, false, true},
        {"a group above the canvas forbids", true, false, false, false, false},
        {"a panel's group forbids", false, false, true, false, false},
        {"only an object's first group counts", false, true, false, false, true},
        {"a group that ignores its parents lets it be", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SceneObject* holder = world.CreateObject("Holder");
        SceneObject* root = holder->CreateChild("Canvas");
        root->AddComponent<Canvas>();
        if (c.aboveCanvas) holder->AddComponent<CanvasGroup>()->interactable = false;
        RectTransform* panel = AddRect(root, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 600});
        if (c.panelDisabledFirst) {
            panel->gameObject().AddComponent<CanvasGroup>()->SetEnabled(false);
            panel->gameObject().AddComponent<CanvasGroup>()->interactable = false;
        }
        if (c.panelBlocks) panel->gameObject().AddComponent<CanvasGroup>()->interactable = false;
        Button* b = AddButton(&panel->gameObject(), "B", {0, 0}, {100, 100});
        if (c.ignoreParents) b->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
        world.ui().Layout();
        EXPECT_EQ(b->IsInteractable(), c.expected) << c.what;
        const Color tint = b->GetComponent<Image>()->tint;
        EXPECT_EQ(tint, c.expected ? b->normalColor : b->disabledColor) << c.what;
        holder->SetActive(false);
    }
}

}  // namespace
