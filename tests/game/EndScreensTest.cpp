// The end screens: panels that pop in on real time, the delayed decline button on game time, the triple reward's
// 100 + 200 coins, the revive countdown, the buttons that move the game on, the stars, and the stand-in
// advertisement that reports a watched advertisement.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoinsFixture.h"
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "Korvane/DeveloperUtilities/RewardedAdSimulator.h"
#include "Korvane/UI/GetRewardWinUI.h"
#include "Korvane/UI/GetX3RewardLoseUI.h"
#include "Korvane/UI/GetX3RewardWinUI.h"
#include "Korvane/UI/LoseUI.h"
#include "Korvane/UI/ReviveLoseUI.h"
#include "Korvane/UI/StarsUI.h"
#include "Korvane/UI/WinUI.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

using namespace engine;
using namespace Korvane::UI;
using Korvane::DeveloperUtilities::DeveloperKeys;
using Korvane::DeveloperUtilities::RewardedAdSimulator;

namespace {

// Builds end screens from bare scene objects, steps the world and checks what was shown, scaled,
// pressed or paid. MakeScreen fills the parts that the screen's class declares and reports them
// through Parts, so a test can press and read them without naming class members. Show then starts
// the timed work, and Frames moves it along at 60 frames a second. Fades counts the raises of
// OnShowFadeUI, which the tests take as the sign that a level load begins. That count and the
// haptic count run on across cases, so tests read them before a press and compare afterwards.
struct Fades {
    int count = 0;
    void Hit() { ++count; }
};

// The buttons and widgets a screen may carry, found by role whatever the screen's class.
struct Parts {
    Button* wayOn = nullptr;  // restart or continue
    Button* reward = nullptr;
    Button* noThanks = nullptr;
    UILevelScore* score = nullptr;
    ReviveTimerUI* timer = nullptr;
    RectTransform* panel[3] = {};
};

class EndScreens : public CoinsFixture {
protected:
    // Subscribing in the constructor puts the counter in place before a test makes or shows a
    // screen.
    EndScreens() { game->OnShowFadeUI.Add(&fades, &Fades::Hit); }

    // A screen of class T with three panels (delays 0.1, 0.2, 0.3 s, from scale 0.5) and every part its class
    // uses, attached to the canvas and initialised with the rest of the game.
    template <class T>
    T* MakeScreen(Parts& parts) {
        // The root stays detached until the end of this method, so its components enter the world
        // with content, panels and buttons already set.
        std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>(T::kTypeName);
        root->AddComponent<RectTransform>();
        root->AddComponent<CanvasGroup>();
        auto* screen = root->AddComponent<T>();
        SceneObject* content = root->CreateChild("Content");
        content->AddComponent<RectTransform>();
        screen->content = content;
        screen->hideOnInit = true;
        screen->setUpdate = true;
        for (int i = 0; i < 3; ++i) {
            SceneObject* p = Child(content, "Panel" + std::to_string(i), {0.5f, 0.5f}, {0, 0});
            parts.panel[i] = p->GetComponent<RectTransform>();
            UIElementAppearData d;
            d.elementTransform = parts.panel[i];
            d.startValue = 0.5f;
            d.appearElementDelay = 0.1f * static_cast<float>(i + 1);
            screen->panels.push_back(d);
        }
        // Restart and continue both land in wayOn, by base class, so derived screens such as the
        // triple reward ones get their button here too.
        if constexpr (std::is_base_of_v<LoseUI, T>) screen->restartButton = parts.wayOn = MakeButton(content, "Restart");
        if constexpr (std::is_base_of_v<WinUI, T>) screen->continueButton = parts.wayOn = MakeButton(content, "Go");
        // The parts below are chosen by the members that T declares, and a branch that does not
        // apply is never compiled for it. A class with rewardButton must also have noThanksButton,
        // or this branch fails to compile.
        if constexpr (requires { screen->rewardButton; }) {
            screen->rewardButton = parts.reward = MakeButton(content, "Reward");
            screen->noThanksButton = parts.noThanks = MakeButton(content, "NoThanks");
        }
        if constexpr (requires { screen->score; }) screen->score = parts.score = MakeCounter(content);
        if constexpr (requires { screen->reviveTimerUI; }) {
            SceneObject* t = Child(content, "Timer", {0.5f, 0.5f}, {0, 0});
            auto* timer = t->AddComponent<ReviveTimerUI>();
            timer->timerBar = t->AddComponent<Image>();
            timer->timerText = Label(t, "Seconds");
            screen->reviveTimerUI = parts.timer = timer;
        }
        // Ownership passes to the world here. The returned screen pointer stays good because only
        // the owner changes, not the object.
        world.Attach(std::move(root), nullptr, &canvas->transform);
        return screen;
    }
    // A null button counts as not shown, so a part that the class lacks reads the same as a hidden
    // one.
    static bool Shown(Button* b) { return b && b->gameObject().activeSelf(); }
    static float Scale(RectTransform* r) { return r->transform().localScale().x; }
    int Haptics(HapticPreset p) { return world.input().haptics().Count(p); }

    Fades fades;
};

TEST_F(EndScreens, PanelsPopInOneAfterAnotherOnRealTime) {
    Parts parts;
    auto* screen = MakeScreen<LoseUI>(parts);
    Frames(2);
    // Paused: the panel waits still run, and each panel holds its start scale because its tween is on game time.
    Time::SetTimeScale(0);
    screen->Show();
    struct Moment {
        int frame;  // after Show
        float scale[3];
    };
    // The waits add up, each panel's delay starting when the one before has ended: 0.1 s is frame
    // 6, 0.1 + 0.2 s is frame 18, and 0.3 more is frame 36. The pairs 5 and 8, 17 and 20, 35 and
    // 38 sit on either side of those frames. A panel still waiting has scale 0, not its start
    // scale.
    const Moment moments[] = {{1, {0, 0, 0}},          {5, {0, 0, 0}},          {8, {0.5f, 0, 0}},
                              {17, {0.5f, 0, 0}},      {20, {0.5f, 0.5f, 0}},   {35, {0.5f, 0.5f, 0}},
                              {38, {0.5f, 0.5f, 0.5f}}};
    int at = 0;
    for (const Moment& m : moments) {
        // Moments count from Show, so only the difference is stepped: frame 1, then 4 more to
        // reach 5, then 3 more to reach 8.
        Frames(m.frame - at);
        at = m.frame;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(parts.panel[i]), m.scale[i]) << "panel " << i << " frame " << at;
    }
    Time::SetTimeScale(1);
    // Half a second of game time is enough for the three held tweens to reach full size.
    Frames(30);
    for (RectTransform* p : parts.panel) EXPECT_FLOAT_EQ(Scale(p), 1);
}

TEST_F(EndScreens, HideInstantLeavesEveryPanelAtZeroAndStopsThem) {
    Parts parts;
    auto* screen = MakeScreen<WinUI>(parts);
    Frames(2);
    screen->Show();
    Frames(10);  // the first panel is scaling, the others wait
    // Makes sure a tween really is under way; otherwise hiding would have nothing to stop.
    ASSERT_GT(Scale(parts.panel[0]), 0.5f);
    screen->HideInstant();
    EXPECT_FALSE(screen->content->activeSelf());
    for (RectTransform* p : parts.panel) EXPECT_FLOAT_EQ(Scale(p), 0);
    // The last panel's wait would end at frame 36 after Show and this runs to frame 70, so a start
    // that outlived the hide would show by now.
    Frames(60);
    for (RectTransform* p : parts.panel) EXPECT_FLOAT_EQ(Scale(p), 0) << "no panel tween or start survives";
}

TEST_F(EndScreens, TheWayOnButtonsWorkOnlyWhileShownAndMoveTheGameOn) {
    struct Case {
        const char* screen;
        Parts parts;
        BaseEndScreenUI* ui;
        // Counted from level 1, to which each case resets the saved data: a win moves on to 2, a
        // loss plays 1 again.
        int levelAfter;
    };
    // Screens initialise with the game, so every one is made before start-up.
    Case cases[] = {{"win", {}, nullptr, 2}, {"lose", {}, nullptr, 1}};
    cases[0].ui = MakeScreen<WinUI>(cases[0].parts);
    cases[1].ui = MakeScreen<LoseUI>(cases[1].parts);
    Frames(2);
    for (Case& c : cases) {
        SCOPED_TRACE(c.screen);
        SLS::Data()->Game.Level.SetValue(1);
        c.ui->Show();
        const int fadesBefore = fades.count;
        const int selections = Haptics(HapticPreset::Selection);
        ASSERT_TRUE(c.parts.wayOn->Press());
        EXPECT_EQ(SLS::Data()->Game.Level.Value(), c.levelAfter);
        EXPECT_EQ(fades.count, fadesBefore + 1) << "the next load begins";
        EXPECT_EQ(Haptics(HapticPreset::Selection), selections + 1);
        // No frame passes between the two presses, so the button has to refuse at once. A second
        // accepted press could raise the level and start the load twice.
        EXPECT_FALSE(c.parts.wayOn->Press()) << "not interactable once hiding";
        // The content goes inactive only after the hide has played out, for which 40 frames are
        // allowed.
        Frames(40);
        EXPECT_FALSE(c.ui->content->activeSelf());
    }
}

TEST_F(EndScreens, TheDeclineButtonAppearsAfterItsDelayOfGameTime) {
    struct Case {
        float timeScale;
        int framesBefore, framesAfter;  // frames of 1/60 s just before and after the delay at this scale
        bool shownAfter;
    };
    // The frame counts close in on a delay of 4 s of game time. At full speed 238 frames are 3.97
    // s and 242 are 4.03 s. At half speed 478 frames are 3.98 s and 482 are 4.02 s. At scale 0 no
    // game time passes, so 1200 frames bring nothing.
    for (const Case c : {Case{1, 238, 4, true}, Case{0.5f, 478, 4, true}, Case{0, 600, 600, false}}) {
        SCOPED_TRACE(c.timeScale);
        Parts parts;
        auto* screen = MakeScreen<GetX3RewardLoseUI>(parts);
        Frames(2);  // Show needs no start-up: the reveal is the screen's own
        Time::SetTimeScale(c.timeScale);
        screen->Show();
        EXPECT_TRUE(Shown(parts.reward));
        EXPECT_TRUE(parts.reward->interactable);
        EXPECT_FALSE(Shown(parts.noThanks));
        EXPECT_FALSE(Shown(parts.wayOn)) << "the restart button waits for the advertisement";
        Frames(c.framesBefore);
        EXPECT_FALSE(Shown(parts.noThanks));
        Frames(c.framesAfter);
        EXPECT_EQ(Shown(parts.noThanks), c.shownAfter);
        // The time scale is global, so it goes back to 1 before the next case makes its screen and
        // runs its first frames.
        Time::SetTimeScale(1);
        // Takes this screen out of play, as the next case adds another to the same canvas.
        screen->gameObject().SetActive(false);
    }
}

// The reward is 100, then 200 more, whenever the advertisement reports: within the first count's delay (the
// stand-in's two seconds can beat the screen's one-second delay), just after the first count read its reward,
// while its coins fly, or after they landed.
TEST_F(EndScreens, TripleRewardGrantsOneHundredThenTwoHundredMore) {
    Parts loseParts, winParts;
    auto* lose = MakeScreen<GetX3RewardLoseUI>(loseParts);
    auto* win = MakeScreen<GetX3RewardWinUI>(winParts);
    struct Side {
        const char* name;
        BaseCanvasGroupUI* screen;
        Parts* parts;
        std::function<void()> adWatched;
    };
    const Side sides[] = {{"lose", lose, &loseParts, [lose] { lose->OnRewardedAdShown(); }},
                          {"win", win, &winParts, [win] { win->OnRewardedAdShown(); }}};
    struct Moment {
        const char* when;
        std::function<int(float delay)> frames;  // frames after Show; -1: once the first 100 landed
    };
    const Moment moments[] = {
        {"at once", [](float) { return 0; }},
        {"just before the first count reads", [](float d) { return static_cast<int>(d * 60) - 2; }},
        {"just after it read", [](float d) { return static_cast<int>(d * 60) + 2; }},
        {"while its coins fly", [](float d) { return static_cast<int>(d * 60) + 75; }},
        {"after they landed", [](float) { return -1; }},
    };
    Frames(2);
    for (const Side& side : sides) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(std::string(side.name) + ", " + m.when);
            SLS::Data()->Game.Coins.SetValue(0);
            side.screen->Show();
            const int at = m.frames(1.0f);  // the screens' scoreAnimationDelay
            if (at < 0) {
                ASSERT_GE(FramesUntil([&] { return Balance() == 100; }), 0);
            } else {
                Frames(at);
                EXPECT_EQ(Balance(), 0) << "nothing granted yet";
            }
            side.adWatched();
            EXPECT_TRUE(Shown(side.parts->wayOn));
            EXPECT_FALSE(Shown(side.parts->reward));
            EXPECT_FALSE(Shown(side.parts->noThanks));
            ASSERT_GE(FramesUntil([&] { return Balance() == 300 || Balance() > 300; }), 0);
            Frames(300);
            EXPECT_EQ(Balance(), 300) << "three times the reward, never four";
            EXPECT_FALSE(Shown(side.parts->noThanks)) << "the stopped reveal never comes";
            side.screen->HideInstant();
            Frames(2);
        }
    }
}

TEST_F(EndScreens, FixedRewardGrantsOneHundred) {
    Parts parts;
    auto* screen = MakeScreen<GetRewardWinUI>(parts);
    Frames(2);
    screen->Show();
    EXPECT_TRUE(Shown(parts.wayOn));
    // The first balance other than zero must be the whole 100, so a reward paid in pieces would
    // fail.
    ASSERT_GE(FramesUntil([&] { return Balance() != 0; }), 0);
    EXPECT_EQ(Balance(), 100);
}

TEST_F(EndScreens, DecliningTheTripleRewardMovesOnWithTwoSelectionHaptics) {
    Parts loseParts, winParts;
    struct Case {
        const char* side;
        BaseCanvasGroupUI* screen;
        Parts* parts;
        int levelAfter;
    };
    const Case cases[] = {{"lose", MakeScreen<GetX3RewardLoseUI>(loseParts), &loseParts, 1},
                          {"win", MakeScreen<GetX3RewardWinUI>(winParts), &winParts, 2}};
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SLS::Data()->Game.Level.SetValue(1);
        c.screen->Show();
        // 250 frames are about 4.17 s, just past the 4 s delay, so the decline button is there to
        // be pressed.
        Frames(250);
        const int fadesBefore = fades.count;
        const int selections = Haptics(HapticPreset::Selection);
        ASSERT_TRUE(c.parts->noThanks->Press());
        EXPECT_EQ(SLS::Data()->Game.Level.Value(), c.levelAfter);
        EXPECT_EQ(fades.count, fadesBefore + 1);
        // Declining counts two selection haptics for one press, where the restart or continue
        // button counts one.
        EXPECT_EQ(Haptics(HapticPreset::Selection), selections + 2);
        // After declining, the reward button must be locked, or an advertisement could still be
        // started while the game moves on.
        EXPECT_FALSE(c.parts->reward->interactable);
    }
}

TEST_F(EndScreens, TheReviveCountdownReadsAndDrainsInOneSecondSteps) {
    Parts parts;
    auto* screen = MakeScreen<ReviveLoseUI>(parts);
    Frames(2);
    screen->Show();
    TextLabel* label = parts.timer->timerText.Get();
    Image* bar = parts.timer->timerBar.Get();
    EXPECT_EQ(label->text, "10");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    struct Moment {
        int frame;  // after Show, 60 a second
        const char* text;
        float fill;
    };
    // The values fit a countdown that begins about half a second after Show and drains a tenth of
    // the bar each second. At frame 60 half of the first tenth is gone, giving 0.95 with the label
    // still at 10. By frame 92 the step is complete: 0.9 and 9. At frame 330, 5.5 s in, five steps
    // are done. Frame 900 shows that nothing runs below zero.
    const Moment moments[] = {{25, "10", 1},  {60, "10", 0.95f}, {92, "9", 0.9f},
                              {330, "5", 0.5f}, {632, "0", 0},   {900, "0", 0}};
    int at = 0;
    for (const Moment& m : moments) {
        Frames(m.frame - at);
        at = m.frame;
        EXPECT_EQ(label->text, m.text) << "frame " << at;
        // The tolerance is a fifth of one step, so a frame or two of drift passes but a whole
        // missed step does not.
        EXPECT_NEAR(bar->fillAmount, m.fill, 0.02f) << "frame " << at;
    }
    EXPECT_FALSE(parts.timer->timerRoutine.running()) << "the countdown ends at zero";
    EXPECT_TRUE(screen->content->activeSelf()) << "and nothing else happens";
}

TEST_F(EndScreens, ReviveDeclineRestartsButAfterTheAdvertisementPlayGoesOn) {
    Parts declined, watched;
    auto* declinedScreen = MakeScreen<ReviveLoseUI>(declined);
    // Each outcome has its own screen, so the advertisement case starts with a countdown that no
    // decline has stopped.
    auto* watchedScreen = MakeScreen<ReviveLoseUI>(watched);
    Frames(2);
    {
        SCOPED_TRACE("decline");
        declinedScreen->Show();
        // Long enough for the decline button to appear, yet well inside the ten-second countdown,
        // so there is still a running timer to stop.
        Frames(250);
        const int selections = Haptics(HapticPreset::Selection);
        const int fadesBefore = fades.count;
        ASSERT_TRUE(declined.noThanks->Press());
        EXPECT_EQ(fades.count, fadesBefore + 1) << "the level restarts";
        EXPECT_FALSE(declined.timer->timerRoutine.running());
        EXPECT_EQ(Haptics(HapticPreset::Selection), selections + 2);
        const std::string frozen = declined.timer->timerText->text;
        // Two seconds would lower a running label by at least one, so an unchanged text proves
        // that the countdown stopped.
        Frames(120);
        EXPECT_EQ(declined.timer->timerText->text, frozen);
    }
    {
        SCOPED_TRACE("advertisement");
        watchedScreen->Show();
        Frames(60);
        // Reports the advertisement directly, without a provider or a press on the reward button.
        watchedScreen->OnRewardedAdShown();
        EXPECT_FALSE(watched.timer->timerRoutine.running());
        ASSERT_TRUE(Shown(watched.wayOn));
        EXPECT_FALSE(Shown(watched.reward));
        const int fadesBefore = fades.count;
        const int selections = Haptics(HapticPreset::Selection);
        ASSERT_TRUE(watched.wayOn->Press());
        EXPECT_EQ(fades.count, fadesBefore) << "no restart: play goes on";
        EXPECT_EQ(Haptics(HapticPreset::Selection), selections + 1);
        Frames(40);
        EXPECT_FALSE(watchedScreen->content->activeSelf());
    }
}

TEST_F(EndScreens, StarsShowTheirCount) {
    SceneObject* row = Child(canvas, "Stars", {0.5f, 0.5f}, {0, 0});
    auto* stars = row->AddComponent<StarsUI>();
    stars->starIcon = Sprite{"star"};
    stars->starBackgroundIcon = Sprite{"star_empty"};
    // The five slots are pushed from left to right, and SetCount is expected to fill them in that
    // order.
    for (int i = 0; i < 5; ++i) stars->stars.push_back(Child(row, "S" + std::to_string(i), {0.5f, 0.5f}, {0, 0})->AddComponent<Image>());
    struct Case {
        int count;
        int won;
    };
    // Counts outside 0 to 5 are held to the row: 7 fills all five slots and -1 none. The same row
    // serves every case, so going from 2 to 0 also proves that stars won earlier are cleared.
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{5, 5}, Case{7, 5}, Case{-1, 0}}) {
        stars->SetCount(c.count);
        int won = 0;
        for (int i = 0; i < 5; ++i) {
            const bool isWon = stars->stars[i]->sprite.name == "star";
            // A count of 2 must win slots 0 and 1 exactly, so the right number of stars in the
            // wrong slots still fails.
            EXPECT_EQ(isWon, i < c.won) << "count " << c.count << " slot " << i;
            if (!isWon) {
                EXPECT_EQ(stars->stars[i]->sprite.name, "star_empty");
            }
            won += isWon ? 1 : 0;
        }
        EXPECT_EQ(won, c.won);
    }
}

TEST_F(EndScreens, TheStandInAdvertisementReportsAWatchedOneAfterItsDelay) {
    Parts parts;
    auto* screen = MakeScreen<GetX3RewardLoseUI>(parts);
    SceneObject* standIn = world.CreateObject("AdStandIn");
    SceneObject* overlay = standIn->CreateChild("Overlay");
    auto* simulator = standIn->AddComponent<RewardedAdSimulator>();
    simulator->overlay = overlay;
    simulator->simulate = true;
    // One second is 60 frames of real time, which the checks after 50 and 70 frames enclose.
    simulator->watchSeconds = 1;
    Frames(2);
    EXPECT_FALSE(overlay->activeSelf());

    struct Case {
        bool simulate, developer;
        bool plays;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "simulate " << c.simulate << " developer " << c.developer);
        simulator->simulate = c.simulate;
        DeveloperKeys::SetEnabled(c.developer);
        Time::SetTimeScale(0);  // a paused game: the stand-in runs on real time
        screen->Show();
        const int selections = Haptics(HapticPreset::Selection);
        ASSERT_TRUE(parts.reward->Press());
        EXPECT_EQ(Haptics(HapticPreset::Selection), selections + 1);
        EXPECT_EQ(overlay->activeSelf(), c.plays);
        EXPECT_EQ(simulator->Playing(), c.plays);
        if (c.plays) {
            // The request must be turned down, and its callback must never run: if it did, it
            // would fail the test.
            EXPECT_FALSE(simulator->ShowRewardedAd([] { FAIL() << "a second request while one plays"; }));
        }
        Frames(50);
        EXPECT_TRUE(Shown(parts.reward)) << "still watching";
        Frames(20);
        EXPECT_EQ(Shown(parts.wayOn), c.plays);
        EXPECT_EQ(Shown(parts.reward), !c.plays);
        EXPECT_FALSE(overlay->activeSelf());
        Time::SetTimeScale(1);
    }
    // The developer switch is global, so it is turned off again for the tests that follow.
    DeveloperKeys::SetEnabled(false);
    world.Destroy(standIn);
    // Gives the destruction a frame to take effect before the provider is read.
    Frames(1);
    EXPECT_EQ(RewardedAds::Provider(), nullptr) << "a destroyed stand-in leaves no provider behind";
}

}  // namespace
