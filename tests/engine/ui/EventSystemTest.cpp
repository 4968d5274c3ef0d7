// Pointer events: the top-most target takes the press, canvas groups block or pass it, clicks and drags.

#include "UiFixture.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// Drives buttons and a slider with simulated pointer input and counts the clicks that arrive. The
// constructor fixes the screen size and makes a canvas on which the tests place their controls.
// The driver issues presses, moves and releases, the following frames let the event system handle
// them, and the counters are read afterwards. Several tests call Press on the button instead,
// which needs no frames.
class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() {
        SetScreen(1080, 1920);
        canvas = MakeCanvas();
    }
    // Makes a button whose clicks go to a new counter. The counter is handed back through the
    // reference parameter, so the caller's pointer may be null beforehand.
    Button* CountedButton(SceneObject* parent, const char* name, Vector2 pos, Vector2 size, UiCounter*& counter) {
        Button* b = AddButton(parent, name, pos, size);
        counter = Counter();
        b->onClick.Add(counter, &UiCounter::Hit);
        return b;
    }
    SceneObject* canvas;
};

TEST_F(EventSystemTest, TopMostTargetTakesTheClick) {
    UiCounter *under = nullptr, *over = nullptr, *onTopCanvas = nullptr;
    CountedButton(canvas, "Under", {0, 0}, {400, 400}, under);
    CountedButton(canvas, "Over", {0, 0}, {200, 200}, over);
    EXPECT_TRUE(driver.TapButton("Over"));
    Frames(3);
    EXPECT_EQ(over->count, 1);
    EXPECT_EQ(under->count, 0);

    // Outside the smaller button the larger one is the top-most target.
    driver.Tap({540 + 150, 960});
    Frames(3);
    EXPECT_EQ(under->count, 1);

    // A canvas with a higher sorting order lies on top even when created first... or last.
    SceneObject* top = MakeCanvas("Top", 5);
    CountedButton(top, "TopButton", {0, 0}, {600, 600}, onTopCanvas);
    driver.Tap({540, 960});
    Frames(3);
    EXPECT_EQ(onTopCanvas->count, 1);
    EXPECT_EQ(over->count, 1);
}

TEST_F(EventSystemTest, BlockingCanvasGroupStopsThePress) {
    UiCounter* clicks = nullptr;
    CountedButton(canvas, "Play", {0, 0}, {200, 200}, clicks);
    // Added after the button under the same parent, so it lies on top and covers the whole screen.
    Image* cover = AddImage(canvas, "Cover", {0, 0}, {1080, 1920});
    cover->color = Colors::clear;  // invisible, yet it takes the pointer
    auto* group = cover->gameObject().AddComponent<CanvasGroup>();

    EXPECT_FALSE(driver.TapButton("Play")) << "the driver sees that the button is covered";
    // A tap at a bare position does not depend on the driver finding the button, so this checks
    // the event system itself.
    driver.Tap({540, 960});
    Frames(3);
    EXPECT_EQ(clicks->count, 0);

    group->blocksRaycasts = false;
    EXPECT_TRUE(driver.TapButton("Play"));
    Frames(3);
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(EventSystemTest, NonInteractableControlsTakeNoClicks) {
    UiCounter* clicks = nullptr;
    Button* b = CountedButton(canvas, "Play", {0, 0}, {200, 200}, clicks);
    // The group sits on the canvas, so the button has to pick the setting up from an ancestor.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    // Brings the tint up to date with the disabled state before it is compared.
    world.ui().Layout();
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->disabledColor);
    driver.Tap({540, 960});
    Frames(3);
    EXPECT_EQ(clicks->count, 0);

    group->interactable = true;
    b->interactable = false;
    // A direct Press obeys the flag too. It returns false and runs no handler, which is why the
    // count below is one after two calls.
    EXPECT_FALSE(b->Press());
    b->interactable = true;
    EXPECT_TRUE(b->Press());
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(EventSystemTest, ClickHandlersAddRemoveAndClear) {
    UiCounter* first = nullptr;
    Button* b = CountedButton(canvas, "Play", {0, 0}, {200, 200}, first);
    UiCounter* second = Counter();
    b->onClick.Add(second, &UiCounter::Hit);
    // Adding the same handler twice is allowed and makes it run twice for each click.
    b->onClick.Add(second, &UiCounter::Hit);
    b->Press();
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->count, 2);
    // Takes off one of the two entries, so the next click raises the count from 2 to 3; removing
    // both would leave it at 2.
    b->onClick.Remove(second, &UiCounter::Hit);
    b->Press();
    EXPECT_EQ(second->count, 3);
    b->onClick.Clear();
    b->Press();
    EXPECT_EQ(first->count, 2);
    EXPECT_EQ(second->count, 3);
}

TEST_F(EventSystemTest, PressTintAndReleaseOutsideGivesNoClick) {
    UiCounter* clicks = nullptr;
    Button* b = CountedButton(canvas, "Play", {0, 0}, {200, 200}, clicks);
    driver.Press({540, 960});
    // The press is handled while no release has been issued, so the button can be seen held down.
    Frames(1);
    EXPECT_TRUE(b->isPressed());
    world.ui().Layout();
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->pressedColor);
    // (900, 1500) is well outside the button, which spans 440 to 640 across and 860 to 1060 up.
    driver.MoveTo({900, 1500});
    driver.Release({900, 1500}, 0, 1);
    Frames(3);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks->count, 0);
}

TEST_F(EventSystemTest, MouseAndFingersAreIndependentPointers) {
    UiCounter *left = nullptr, *right = nullptr;
    CountedButton(canvas, "Left", {-300, 0}, {200, 200}, left);
    CountedButton(canvas, "Right", {300, 0}, {200, 200}, right);
    // Both pointers are down at the same time and are released in the opposite order. If they
    // shared one pressed target, the second press would replace the first and a click would be
    // lost.
    driver.Press({240, 960}, kMousePointerId);
    driver.Press({840, 960}, 0);
    driver.Release({840, 960}, 0, 1);
    driver.Release({240, 960}, kMousePointerId, 2);
    Frames(4);
    EXPECT_EQ(left->count, 1);
    EXPECT_EQ(right->count, 1);
}

TEST_F(EventSystemTest, DragMovesASlider) {
    RectTransform* rt = AddRect(canvas, "Slider", {0.5f, 0.5f}, {0, 0}, {400, 40});
    rt->gameObject().AddComponent<Image>();
    auto* slider = rt->gameObject().AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    RectTransform* fill = AddRect(&rt->gameObject(), "Fill", {0, 0}, {0, 0}, {0, 0});
    fill->SetStretch({0, 0}, {0, 0});
    slider->fillRect = fill;
    // From the slider's left end to three quarters of its width.
    driver.Drag({340 + 1, 960}, {340 + 300, 960}, 4);
    Frames(7);
    EXPECT_FLOAT_EQ(slider->value(), 8) << "7.5 rounds to a whole number";
    world.ui().Layout();
    // The fill follows the rounded value: 8 / 10 of 400 is 320, not the 300 where the pointer
    // stopped.
    EXPECT_NEAR(fill->screenRect().width, 400 * 0.8f, 1e-3f);
}

}  // namespace
