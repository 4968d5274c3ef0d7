// The tutorial layer: the figure-eight's points, the hint chosen by level number and hidden at the next touch,
// typing times for both time types, and the hand animations' timings, including what a pause does to them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Korvane/UI/BernoulliLemniscate.h"
#include "Korvane/UI/TutorialController.h"
#include "Korvane/UI/Tutorial_DragToMove.h"
#include "Korvane/UI/Tutorial_HoldToMove.h"
#include "Korvane/UI/Tutorial_Swipe.h"
#include "Korvane/UI/Tutorial_TapToPlay.h"
#include "Korvane/UI/Tutorial_TypeText.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/GameRootFixture.h"
#include "toolkit/InputSystem.h"

using namespace engine;
using namespace Korvane::UI;

namespace {

// Checks the curve that guides the drag hand, the controller that picks a hint by level number,
// and the single hint animations. A hint is built with its parts as children and started with
// Play; the tests then step frames at 60 a second and sample scale, pivot, colour or text at
// moments worked out from the configured times. Loading events and touches reach the controller
// through the game and input events, while the animations are started directly. Stop and the time
// scale are used in between to show what a replay or a pause does.
struct LemniscateCase {
    Vector3 center;
    float focus;
};

TEST(BernoulliLemniscateTest, SixtyThreePointsFromTheRightTipThroughTheCentre) {
    // The second centre has a z of 99, which the flat points must ignore. A focus of 0 makes every
    // tolerance collapse to 0.001, so all the checked points have to lie on the centre.
    const LemniscateCase cases[] = {{{0, 0, 0}, 100}, {{30, -20, 99}, 50}, {{5, 5, 0}, 0}};
    for (const LemniscateCase& c : cases) {
        SCOPED_TRACE(c.focus);
        const std::vector<Vector2> points = BernoulliLemniscate::GeneratePoint(c.center, c.focus);
        ASSERT_EQ(points.size(), 63u);
        // The tips lie at focus times the square root of 2 from the centre: about 141.4 for a
        // focus of 100.
        const float a = c.focus * std::sqrt(2.0f);
        EXPECT_NEAR(points[0].x, c.center.x + a, 1e-3f);
        EXPECT_NEAR(points[0].y, c.center.y, 1e-3f);
        // t = 1.6, the nearest step to pi / 2, lies next to the centre (the crossing of the eight).
        EXPECT_NEAR(points[16].x, c.center.x, 0.03f * a + 1e-3f);
        EXPECT_NEAR(points[16].y, c.center.y, 0.03f * a + 1e-3f);
        // Both loops: the left tip (t = pi) reaches -a; every point stays inside the tips.
        EXPECT_NEAR(points[31].x, c.center.x - a, 0.01f * a + 1e-3f);
        for (const Vector2& p : points) EXPECT_LE(std::abs(p.x - c.center.x), a + 1e-3f);
    }
}

class TutorialsTest : public GameRootFixture {
protected:
    // The input object and the tagged camera are in the world before any test adds its controller
    // or hints.
    TutorialsTest() {
        auto touch = std::make_unique<SceneObject>("TouchInput");
        touch->AddComponent<RectTransform>();
        input = touch->AddComponent<InputSystem>();
        world.Attach(std::move(touch), nullptr);
        SceneObject* camera = world.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
    }
    // Returns the item already attached but not configured: callers fill in its parts and times
    // afterwards, before they call Play or run frames. The world owns the object, so the pointer
    // lasts until that object is destroyed.
    template <class T>
    T* MakeItem(const char* name) {
        auto o = std::make_unique<SceneObject>(name);
        o->AddComponent<RectTransform>();
        T* item = o->AddComponent<T>();
        world.Attach(std::move(o), nullptr);
        return item;
    }
    RectTransform* Child(Component* parent, const char* name) {
        auto o = std::make_unique<SceneObject>(name);
        auto* rect = o->AddComponent<RectTransform>();
        world.Attach(std::move(o), nullptr, &parent->transform());
        return rect;
    }
    TextLabel* Label(Component* parent, const std::string& text) {
        TextLabel* label = Child(parent, "Text")->gameObject().AddComponent<TextLabel>();
        label->SetText(text);
        return label;
    }
    // The items are appended after the controller is attached but before a frame runs, so callers
    // step the world before they expect the hints to be hidden. An item's place in the list is the
    // level number that shows it.
    TutorialController* MakeController(int items) {
        auto o = std::make_unique<SceneObject>("Tutorials");
        auto* controller = o->AddComponent<TutorialController>();
        world.Attach(std::move(o), nullptr);
        for (int i = 0; i < items; ++i) {
            auto* item = MakeItem<Tutorial_TypeText>(("Hint" + std::to_string(i)).c_str());
            item->text = Label(item, "hint");
            controller->tutorialItems.emplace_back(item);
        }
        return controller;
    }
    bool Shown(TutorialController* c, int i) const {
        return c->tutorialItems[static_cast<size_t>(i)]->gameObject().activeSelf();
    }

    InputSystem* input = nullptr;
};

TEST_F(TutorialsTest, ALevelLoadShowsTheHintOfItsNumberAndTheNextTouchHidesIt) {
    TutorialController* c = MakeController(3);
    Frames(2);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(c, i)) << "every hint starts hidden";

    // The level number is used as an index into three items, so 3 is the first value past the end.
    // It, 7 and -1 must all leave every hint hidden.
    const struct {
        int level;
        int shown;  // -1: none
    } cases[] = {{1, 1}, {2, 2}, {3, -1}, {7, -1}, {-1, -1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        game->OnLevelStartLoading.Raise(k.level);
        // Read straight after the event with no frame in between, and over all the items, so a
        // second hint left showing would fail too.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(c, i), i == k.shown);
        input->OnTouch.Raise();
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(c, i));
        input->OnTouch.Raise();  // stopping a stopped hint is harmless
    }
}

TEST_F(TutorialsTest, APressAnywhereHidesTheHintAlsoWhereTheTouchAreaIsCovered) {
    TutorialController* c = MakeController(2);
    Frames(2);
    game->OnLevelStartLoading.Raise(1);
    Frames(3);
    EXPECT_TRUE(Shown(c, 1));
    // The press goes in as pointer events and the test never raises OnTouch itself, so the
    // controller must notice it without that event's help. Down and up arrive within the same
    // frame, which must still count as a press.
    world.input().QueuePointer(PointerEvent::Kind::Down, 0, {10, 10});
    world.input().QueuePointer(PointerEvent::Kind::Up, 0, {10, 10}, 1);
    Frames(1);
    EXPECT_FALSE(Shown(c, 1));
}

TEST_F(TutorialsTest, AnEmptyListShowsAndHidesNothing) {
    TutorialController* c = MakeController(0);
    Frames(2);
    // 0 would be a valid index in any list that has items; here even that one must be refused.
    game->OnLevelStartLoading.Raise(0);
    input->OnTouch.Raise();
    EXPECT_EQ(c->currentTutorialNumber, 0);
}

struct TypingCase {
    Tutorial_TypeText::TimeType type;
    float time;
    std::string text;
    std::vector<float> at;  // seconds after Play at which each character stands
};

TEST_F(TutorialsTest, TypingAppendsOneCharacterPerPauseForBothTimeTypes) {
    // FullTime shares its time among the characters, 1.5 / 3 = 0.5 s each, while TimeForEachChar
    // spends 0.2 s on every one. In UTF-8 "né!" has four bytes, and counting those would give
    // pauses of 0.25 s in place of a third of a second.
    const TypingCase cases[] = {
        {Tutorial_TypeText::TimeType::FullTime, 1.5f, "abc", {0.5f, 1.0f, 1.5f}},
        {Tutorial_TypeText::TimeType::TimeForEachChar, 0.2f, "abc", {0.2f, 0.4f, 0.6f}},
        {Tutorial_TypeText::TimeType::FullTime, 1.0f, "né!", {1 / 3.0f, 2 / 3.0f, 1.0f}},  // characters, not bytes
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.time));
        auto* item = MakeItem<Tutorial_TypeText>("Typed");
        item->text = Label(item, c.text);
        item->timeType = c.type;
        item->time = c.time;
        item->Play();
        EXPECT_EQ(item->text->text, "") << "cleared at once";
        std::vector<int> lengths;
        // 120 frames are 2 s, longer than the slowest case. Frame n is stored at index n - 1.
        for (int frame = 1; frame <= 120; ++frame) {
            world.Step();
            lengths.push_back(Tutorial_TypeText::CharacterCount(item->text->text));
        }
        for (size_t k = 0; k < c.at.size(); ++k) {
            const int due = static_cast<int>(std::lround(c.at[k] * 60));  // frame at which character k stands
            // Allows one frame either way. For 0.5 s the due frame is 30: index 28 is frame 29,
            // when the character must be missing, and index 30 is frame 31, when it must be there.
            EXPECT_EQ(lengths[static_cast<size_t>(due - 2)], static_cast<int>(k)) << "not before " << c.at[k];
            EXPECT_EQ(lengths[static_cast<size_t>(due)], static_cast<int>(k + 1)) << "by " << c.at[k];
        }
        EXPECT_EQ(item->text->text, c.text);
        world.Destroy(&item->gameObject());
        Frames(1);
    }
}

TEST_F(TutorialsTest, TypingStandsStillInAPauseAndAReplayTypesTheWholeTextAgain) {
    auto* item = MakeItem<Tutorial_TypeText>("Typed");
    item->text = Label(item, "hello");
    item->time = 0.1f;
    item->Play();
    // One character takes 0.1 s or 6 frames, so the second stands at frame 12 and the third is not
    // due before 18.
    Frames(13);  // two characters
    EXPECT_EQ(item->text->text, "he");
    world.time.timeScale = 0;
    Frames(60);
    EXPECT_EQ(item->text->text, "he");
    world.time.timeScale = 1;
    // Stopped while the label holds just "he". The replay has to go back to the full text, not to
    // what the label shows at that moment.
    item->Stop();
    item->Play();
    // Five characters need 30 frames, so 40 leave a margin.
    Frames(40);
    EXPECT_EQ(item->text->text, "hello");
}

TEST_F(TutorialsTest, TheDragHandStepsThroughThePointsAndKeepsItsCentreAcrossReplays) {
    auto* drag = MakeItem<Tutorial_DragToMove>("Drag");
    drag->hand = Child(drag, "Hand");
    drag->leftInfinityCenter = Child(drag, "Left");
    drag->rightInfinityCenter = Child(drag, "Right");
    // The two markers are 200 apart, which corresponds to the focus of 100 in the expected points
    // below. The hand's own position, not the middle between the markers, is the centre of the
    // loop.
    drag->leftInfinityCenter->transform().SetLocalPosition({-100, 0, 0});
    drag->rightInfinityCenter->transform().SetLocalPosition({100, 0, 0});
    drag->hand->transform().SetLocalPosition({10, 20, 0});
    drag->moveTime = 6.3f;  // 63 points: 0.1 s each
    const std::vector<Vector2> points = BernoulliLemniscate::GeneratePoint({10, 20, 0}, 100);
    // One frame after the first 0.1 s move the hand has just left point 0 for point 1.
    const float oneFrame = glm::distance(points[0], points[1]) / 6 + 0.5f;
    // A step of 0.1 s lasts 6 frames, so one frame covers about a sixth of the way between two
    // points; `oneFrame` is that distance plus half a unit.
    auto nearFirst = [&] {
        const Vector3 p = drag->hand->transform().localPosition();
        return glm::distance(Vector2(p.x, p.y), points[0]) <= oneFrame;
    };
    drag->Play();
    Frames(6);
    EXPECT_TRUE(nearFirst());
    Frames(60);  // ten more points
    // Ten steps of 6 frames lead from point 0 to about point 10. The wide tolerance of 15 takes in
    // the frames lost between steps.
    const Vector3 later = drag->hand->transform().localPosition();
    EXPECT_NEAR(later.x, points[10].x, 15);
    EXPECT_NEAR(later.y, points[10].y, 15);

    drag->Stop();
    EXPECT_FALSE(drag->gameObject().activeSelf());
    // The hand was left out on the curve. If Play took its present position as the centre, the
    // whole loop would shift, and more so with each replay.
    drag->Play();
    Frames(6);
    EXPECT_TRUE(nearFirst()) << "the loop is drawn round the first centre again";
}

TEST_F(TutorialsTest, TheHoldHandPressesSwaysAndLetsGoEachCycle) {
    auto* hold = MakeItem<Tutorial_HoldToMove>("Hold");
    hold->hand = Child(hold, "Hand");
    // The cycle adds up as 0.5 s to press, 2 s of swaying, 0.5 s to let go and 1 s of rest, which
    // makes 4 s.
    hold->moveTime = 1;
    hold->pressTime = 0.5f;
    hold->interval = 1;  // a cycle of 4 s
    hold->Play();
    // Each step of the chain starts a frame after the one before ends, so the samples allow a few frames.
    const struct {
        int frame;
        float scale, pivotX;
    } samples[] = {
        {33, 0.8f, 0.5f},   // pressed (0.5 s)
        {63, 0.8f, 0.0f},   // swayed to one side (1 s)
        {124, 0.8f, 1.0f},  // and to the other (2 s)
        {155, 0.8f, 0.5f},  // back in the middle (2.5 s)
        {193, 1.0f, 0.5f},  // released (3 s)
        {230, 1.0f, 0.5f},  // resting until 4 s
    };
    int frame = 0;
    for (const auto& k : samples) {
        SCOPED_TRACE(k.frame);
        // The samples name frames counted from Play, so just the difference is run: from 33 to 63
        // it is 30 frames. They must therefore stay in ascending order.
        Frames(k.frame - frame);
        frame = k.frame;
        EXPECT_NEAR(hold->hand->transform().localScale().x, k.scale, 0.01f);
        // The sway shows in the pivot, which runs from 0 to 1 with 0.5 as the middle, and not in
        // the position.
        EXPECT_NEAR(hold->hand->pivot.x, k.pivotX, 0.03f);
    }
    Frames(260 - frame);  // the next cycle has begun pressing
    // Frame 260 is about 4.3 s, a third of a second into the new press: the scale is on its way
    // from 1 to 0.8 but need not have arrived.
    EXPECT_LT(hold->hand->transform().localScale().x, 0.95f);
}

TEST_F(TutorialsTest, TheSwipeHandFadesOutToOneSideThenToTheOther) {
    auto* swipe = MakeItem<Tutorial_Swipe>("Swipe");
    swipe->hand = Child(swipe, "Hand")->gameObject().AddComponent<Image>();
    swipe->moveTime = 1;
    swipe->Play();
    Frames(15);  // a quarter: halfway to the first side
    // Each side takes half of moveTime, 30 frames. After 15 the pivot is halfway from 0.5 to 0 and
    // the alpha halfway from 1 to 0.
    EXPECT_NEAR(swipe->hand->rectTransform().pivot.x, 0.25f, 0.03f);
    EXPECT_NEAR(swipe->hand->color.w, 0.5f, 0.05f);
    Frames(19);  // the second half has begun: from the middle, opaque
    // A pivot above 0.5 and an alpha near 1 show that the hand started again from the middle and
    // did not travel back from the first side.
    EXPECT_GT(swipe->hand->rectTransform().pivot.x, 0.5f);
    EXPECT_GT(swipe->hand->color.w, 0.9f);
    Frames(23);  // nearly at the other side, nearly faded
    EXPECT_GT(swipe->hand->rectTransform().pivot.x, 0.9f);
    EXPECT_LT(swipe->hand->color.w, 0.1f);
}

TEST_F(TutorialsTest, TheTapCircleFlashesWhenTheHandIsPressedDeepest) {
    auto* tap = MakeItem<Tutorial_TapToPlay>("Tap");
    tap->hand = Child(tap, "Hand");
    tap->circle = Child(tap, "Circle")->gameObject().AddComponent<Image>();
    // A colour unlike white, so that the check after Play proves that all the channels are
    // replaced and not just the alpha.
    tap->circle->color = {0.2f, 0.4f, 0.6f, 1};
    tap->moveTime = 1;
    tap->interval = 0.5f;
    tap->Play();
    EXPECT_EQ(tap->circle->color, Color(1, 1, 1, 0)) << "white and transparent";
    Frames(30);
    // Half a second in, the hand is on its way down, but the flash has not begun.
    EXPECT_FLOAT_EQ(tap->circle->color.w, 0) << "waits for the press to deepen";
    Frames(30);  // t = 1 s: deepest press, brightest flash
    EXPECT_NEAR(tap->hand->transform().localScale().x, 0.9f, 0.01f);
    EXPECT_NEAR(tap->circle->color.w, 1, 0.05f);
    Frames(60);  // t = 2 s: back up, circle gone
    EXPECT_NEAR(tap->hand->transform().localScale().x, 1, 0.01f);
    EXPECT_NEAR(tap->circle->color.w, 0, 0.01f);
    // The pause falls in the rest between two taps. 60 frames would outlast the 0.5 s interval if
    // it ran on unscaled time, and the hand would be pressed again.
    world.time.timeScale = 0;
    Frames(60);
    EXPECT_NEAR(tap->hand->transform().localScale().x, 1, 0.01f) << "a pause holds the next tap back";
    world.time.timeScale = 1;
    // This brings the running time from 2 s to 3 s, half a second into the second tap, so the
    // scale has to have left 1.
    Frames(60);  // the second tap (from 2.5 s) presses again
    EXPECT_LT(tap->hand->transform().localScale().x, 0.99f);
}

}  // namespace
