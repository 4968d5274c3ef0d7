// One running tween per role: a new slide or fade ends the one still under way, so two tweens never fight over
// the same value (the start screen's panel, the fader's cover image and its caption).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Korvane/SceneFaders/FaderBlackScreenAnimation.h"
#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "session/StartScreenUI.h"
#include "support/GameRootFixture.h"

using namespace engine;
using Korvane::SceneFaders::FaderBlackScreenAnimation;

namespace {

// Starts two overlapping slides or fades on one screen, lets a few frames pass and then counts the
// tweens still running on the moved or faded object. The fixture builds the fader and the start
// screen in code and hands each tree to the world before a test uses it. The table-driven tests
// build a new screen for each row, so a tween left by one row can't be counted in the next.
// Counting kills the tweens it counts, so a test that also wants a fade to finish asks the tween
// manager instead and lets the frames run on.
class TweenRoles : public GameRootFixture {
protected:
    // The tree is wired up while detached and attached last. Moving the unique_ptr hands over
    // ownership without moving the object, so the raw fader pointer still holds for the caller.
    FaderBlackScreenAnimation* MakeFader() {
        auto o = std::make_unique<SceneObject>("Fader");
        o->AddComponent<RectTransform>();
        auto* fader = o->AddComponent<FaderBlackScreenAnimation>();
        SceneObject* image = o->CreateChild("Cover");
        image->AddComponent<RectTransform>();
        fader->fadeImage = image->AddComponent<Image>();
        SceneObject* caption = o->CreateChild("Caption");
        caption->AddComponent<RectTransform>();
        fader->loadingTextCanvas = caption->AddComponent<CanvasGroup>();
        fader->loadingText = caption->AddComponent<TextLabel>();
        world.Attach(std::move(o), nullptr);
        return fader;
    }
    StartScreenUI* MakeStartScreen() {
        auto o = std::make_unique<SceneObject>("StartScreen");
        o->AddComponent<RectTransform>();
        o->AddComponent<CanvasGroup>();
        auto* screen = o->AddComponent<StartScreenUI>();
        // The content is the root itself while the slide moves the child panel, so the two
        // references point at different objects.
        screen->content = o.get();
        SceneObject* panel = o->CreateChild("Panel");
        screen->rectTransform = panel->AddComponent<RectTransform>();
        // Half a second is about 30 frames, so a slide started three frames ago is still far from
        // its end when it is counted.
        screen->duration = 0.5f;
        screen->positionDown = Vector3(0, 600, 0);
        world.Attach(std::move(o), nullptr);
        return screen;
    }
    // Tweens still running on `target`, ended here so that the count is all that is left.
    int Running(const Object* target) { return world.tweens().KillTweens(target); }
};

// The cover ends with one fade whichever of Show and Hide came last. The caption has one after a
// closing Hide and none after a closing Show. The immediate calls must leave both with none, even
// though a fade was started just before.
TEST_F(TweenRoles, FaderKeepsOneFadeOfTheCoverAndOneOfTheCaption) {
    struct Case {
        std::string name;
        std::function<void(FaderBlackScreenAnimation&)> calls;
        int coverFades;
        int captionFades;
    };
    const std::vector<Case> cases = {
        {"show then hide", [](auto& f) { f.Show(nullptr); f.Hide(nullptr); }, 1, 1},
        {"hide then show", [](auto& f) { f.Hide(nullptr); f.Show(nullptr); }, 1, 0},
        {"show twice", [](auto& f) { f.Show(nullptr); f.Show(nullptr); }, 1, 0},
        {"hide twice", [](auto& f) { f.Hide(nullptr); f.Hide(nullptr); }, 1, 1},
        {"show, then at once covered", [](auto& f) { f.Show(nullptr); f.ShowImmediately(); }, 0, 0},
        {"hide, then at once clear", [](auto& f) { f.Hide(nullptr); f.HideImmediately(); }, 0, 0},
    };
    for (const Case& c : cases) {
        FaderBlackScreenAnimation* fader = MakeFader();
        Frames(1);
        c.calls(*fader);
        Frames(3);  // both would still run: a fade takes half a second
        // Cover and caption are separate targets, so killing the first one's tweens while counting
        // them doesn't change the second count.
        EXPECT_EQ(Running(fader->fadeImage.Get()), c.coverFades) << c.name;
        EXPECT_EQ(Running(fader->loadingTextCanvas.Get()), c.captionFades) << c.name;
    }
}

// Show's callback belongs to its fade. When Hide ends that fade after three frames the callback
// must be dropped with it, neither run at once nor run later. The 60 frames that follow outlast a
// half-second fade, so a late call would be seen.
TEST_F(TweenRoles, AKilledCoverFadeNeverCallsBack) {
    FaderBlackScreenAnimation* fader = MakeFader();
    Frames(1);
    int covered = 0;
    fader->Show([&] { ++covered; });
    Frames(3);
    fader->Hide(nullptr);
    Frames(60);
    EXPECT_EQ(covered, 0) << "an uncovering that started must not be followed by a level load";
    // The cover's alpha is w. Reaching 0 shows that the fade out ran to its end and that nothing
    // pulled the value back up.
    EXPECT_FLOAT_EQ(fader->fadeImage->color.w, 0);
}

TEST_F(TweenRoles, StartScreenSlidesItsPanelOneTweenAtATime) {
    struct Case {
        std::string name;
        std::function<void(StartScreenUI&)> calls;
    };
    const std::vector<Case> cases = {
        {"shown twice", [](auto& s) { s.Show(); s.Show(); }},
        {"shown, then tapped", [](auto& s) { s.Show(); s.Hide(); }},
        {"tapped, then shown by the next level", [](auto& s) { s.Hide(); s.Show(); }},
    };
    for (const Case& c : cases) {
        StartScreenUI* screen = MakeStartScreen();
        Frames(2);
        c.calls(*screen);
        Frames(3);  // a slide takes half a second
        EXPECT_EQ(Running(screen->rectTransform.Get()), 1) << c.name;
    }
}

// Both calls are made in the same frame, so the second one finds the first fade barely begun. For
// "hidden while fading in" the Show must announce nothing: 0 shows, 1 hide, content switched off
// and alpha 0.
TEST_F(TweenRoles, CanvasGroupScreenKeepsOneAlphaFadeAndAnnouncesOnlyTheLastOne) {
    struct Case {
        std::string name;
        std::function<void(Korvane::UI::BaseCanvasGroupUI&)> calls;
        int shows;
        int hides;
        bool contentActive;
    };
    const std::vector<Case> cases = {
        {"shown twice", [](auto& s) { s.Show(); s.Show(); }, 1, 0, true},
        {"hidden while fading in", [](auto& s) { s.Show(); s.Hide(); }, 0, 1, false},
        {"hidden twice", [](auto& s) { s.Hide(); s.Hide(); }, 0, 1, false},
        {"shown while fading out", [](auto& s) { s.Hide(); s.Show(); }, 1, 0, true},
    };
    for (const Case& c : cases) {
        auto o = std::make_unique<SceneObject>(c.name);
        auto* group = o->AddComponent<CanvasGroup>();
        auto* screen = o->AddComponent<Korvane::UI::BaseCanvasGroupUI>();
        screen->canvasGroup = group;
        // The content is the object that carries the screen, so a finished Hide switches off the
        // screen's own object. The pointer is taken before the object is moved into the world.
        screen->content = o.get();
        struct Counts {
            int shows = 0, hides = 0;
            void Shown() { ++shows; }
            void Hidden() { ++hides; }
        } counts;
        screen->OnShow.Add(&counts, &Counts::Shown);
        screen->OnHide.Add(&counts, &Counts::Hidden);
        world.Attach(std::move(o), nullptr);
        Frames(1);
        c.calls(*screen);
        Frames(3);
        // IsTweening looks without killing, unlike Running, so the fade goes on and can announce
        // its end during the next 60 frames.
        EXPECT_TRUE(world.tweens().IsTweening(group)) << c.name;
        Frames(60);
        EXPECT_EQ(counts.shows, c.shows) << c.name;
        EXPECT_EQ(counts.hides, c.hides) << c.name;
        EXPECT_EQ(screen->content->activeSelf(), c.contentActive) << c.name;
        EXPECT_FLOAT_EQ(group->alpha, c.contentActive ? 1.0f : 0.0f) << c.name;
        // The handlers are bound to a local that dies at the end of this pass while the screen
        // stays in the world, so they have to be removed here.
        screen->OnShow.Remove(&counts, &Counts::Shown);
        screen->OnHide.Remove(&counts, &Counts::Hidden);
    }
}

}  // namespace
