// The screen contract: initialisation after start-up, and canvas-group fades in scaled and unscaled time.

#include <gtest/gtest.h>

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/core/Time.h"
#include "support/GameRootFixture.h"

using namespace engine;
using Korvane::UI::BaseCanvasGroupUI;
using Korvane::UI::BaseUIBehaviour;

namespace {

// Counts the show and hide events of the screens under test, which is how the tests tell a
// finished fade from one that is running or cancelled. One instance serves all the screens of a
// test, so its numbers are sums over them.
struct Counts {
    int shows = 0, hides = 0;
    void Shown() { ++shows; }
    void Hidden() { ++hides; }
};

class ScreenBaseTest : public GameRootFixture {
protected:
    template <class T>
    T* MakeScreen(const char* name, bool hideOnInit, bool canvasGroup) {
        auto o = std::make_unique<SceneObject>(name);
        // Added before the screen component, so that the group is already there when the screen
        // looks for it.
        if (canvasGroup) o->AddComponent<CanvasGroup>();
        auto* s = o->AddComponent<T>();
        s->hideOnInit = hideOnInit;
        // The content is the screen's own object, so hiding the content deactivates the screen as
        // well.
        s->content = o.get();
        s->OnShow.Add(&counts, &Counts::Shown);
        s->OnHide.Add(&counts, &Counts::Hidden);
        // Attached last: the settings and both listeners have to be in place before the screen
        // initialises, or an OnHide raised then would be missed.
        world.Attach(std::move(o), nullptr);
        return s;
    }
    Counts counts;
};

TEST_F(ScreenBaseTest, InitRunsOnceAfterStartUpAndHonoursHideOnInit) {
    auto* hidden = MakeScreen<BaseUIBehaviour>("hidden", true, false);
    auto* shown = MakeScreen<BaseUIBehaviour>("shown", false, false);
    auto* faded = MakeScreen<BaseCanvasGroupUI>("faded", false, true);
    Frames(2);
    EXPECT_FALSE(hidden->content->activeSelf());
    EXPECT_TRUE(shown->content->activeSelf());
    EXPECT_TRUE(faded->content->activeSelf()) << "active but transparent until the first Show";
    EXPECT_FLOAT_EQ(faded->canvasGroup->alpha, 0);
    // Only the screen with hideOnInit raises it; the transparent one starts hidden without an
    // event.
    EXPECT_EQ(counts.hides, 1);
    shown->Show();
    EXPECT_EQ(counts.shows, 0) << "a plain screen raises no OnShow";
}

TEST_F(ScreenBaseTest, FadesRaiseTheirEventsAfterFadeTime) {
    auto* s = MakeScreen<BaseCanvasGroupUI>("s", false, true);
    Frames(2);
    s->Show();
    // The fade lasts 0.5 s (30 frames), so the event is still out at frame 29 and has come by
    // frame 31.
    Frames(29);
    EXPECT_EQ(counts.shows, 0);
    Frames(2);
    EXPECT_EQ(counts.shows, 1);
    EXPECT_FLOAT_EQ(s->canvasGroup->alpha, 1);
    s->Hide();
    Frames(10);
    EXPECT_TRUE(s->content->activeSelf()) << "the content stays while fading out";
    Frames(25);
    EXPECT_FALSE(s->content->activeSelf());
    EXPECT_EQ(counts.hides, 1);
}

TEST_F(ScreenBaseTest, ShowDuringAFadeOutCancelsIt) {
    auto* s = MakeScreen<BaseCanvasGroupUI>("s", false, true);
    Frames(2);
    s->Hide();
    // A third of the fade-out, so Show meets it while it is still running.
    Frames(10);
    s->Show();
    Frames(60);
    EXPECT_TRUE(s->content->activeSelf());
    EXPECT_FLOAT_EQ(s->canvasGroup->alpha, 1);
    // After twice the fade time the cancelled fade has neither raised its event nor switched the
    // content off.
    EXPECT_EQ(counts.hides, 0);
    EXPECT_EQ(counts.shows, 1);
}

TEST_F(ScreenBaseTest, FadesAtTimeScaleZeroRunOnlyOnUnscaledTime) {
    auto* frozen = MakeScreen<BaseCanvasGroupUI>("frozen", false, true);
    auto* free = MakeScreen<BaseCanvasGroupUI>("free", false, true);
    // Lets this screen's fades run on unscaled time.
    free->setUpdate = true;
    Frames(2);
    Time::SetTimeScale(0);
    frozen->Show();
    free->Show();
    Frames(60);
    EXPECT_FLOAT_EQ(free->canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(frozen->canvasGroup->alpha, 0);
    // The single event is from the unscaled screen. The frozen fade is held and not dropped: it
    // finishes within 40 frames once time runs again and brings the sum to 2.
    EXPECT_EQ(counts.shows, 1);
    Time::SetTimeScale(1);
    Frames(40);
    EXPECT_EQ(counts.shows, 2);
}

}  // namespace
