// The pause of a run on the real scenes, headless: every way in (Escape, the pad's start button, the HUD's pause
// button, the window losing the focus) stops the game's time and the haptics and shows resume, restart and quit;
// the same keys resume with the time scale the game had; no pause opens over the game's own pauses or outside a
// run; restart plays the level again and quit closes the pause (a headless run has no program to end).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "engine/ui/CanvasGroup.h"
#include "session/LevelC.h"
#include "session/PauseUI.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "session/SesionTimeC.h"
#include "session/StartScreenUI.h"
#include "Korvane/UI/SettingsPanelUI.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

class PauseTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        pause = world->FindObjectOfType<PauseUI>(true);
        ASSERT_NE(pause, nullptr);
    }
    void TearDown() override { Time::SetTimeScale(1); }
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    void StartRun() {
        ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
        ASSERT_TRUE(StepUntil([&] { return pause->RunUnderWay(); }, 60));
        Frames(30);
    }
    bool Shown() const { return pause->content && pause->content->activeInHierarchy(); }
    int Clock() const { return Level()->sessionTimeC->time; }

    PauseUI* pause = nullptr;
};

TEST_F(PauseTest, EveryWayInStopsTheRunAndTheSameKeysResumeIt) {
    struct Way {
        std::string name;
        std::function<void()> open;
        std::function<void()> close;
    };
    const std::vector<Way> ways = {
        {"Escape", [this] { driver->TapKey(Key::Escape); },
         [this] { driver->TapKey(Key::Escape); }},
        {"the pad's start button", [this] { driver->TapKey(Key::GamepadStart); },
         [this] { driver->TapKey(Key::GamepadStart); }},
        {"the HUD's pause button", [this] { ASSERT_TRUE(driver->TapButton("PauseButton")); },
         [this] { ASSERT_TRUE(StepUntil([&] { return driver->TapButton("ResumeButton"); }, 60)); }},
        {"the window losing the focus", [this] { world->input().QueueFocus(false); },
         [this] {
             world->input().QueueFocus(true);  // coming back does not resume by itself
             Frames(5);
             EXPECT_TRUE(pause->IsPaused());
             driver->TapKey(Key::Escape);
         }},
    };
    StartRun();
    for (const Way& w : ways) {
        PlayerCharacter* car = Level()->playerC->charecterC.Get();
        ASSERT_NE(car, nullptr);
        world->input().haptics().Play(HapticPreset::Heavy);  // a pattern still running when the pause opens
        w.open();
        ASSERT_TRUE(StepUntil([&] { return pause->IsPaused(); }, 10)) << w.name;
        EXPECT_EQ(Time::timeScale(), 0) << w.name;
        EXPECT_FALSE(world->input().haptics().playing()) << w.name << ": haptics stop";
        EXPECT_TRUE(Shown()) << w.name;

        const int clock = Clock();
        const Vector3 at = car->transform().position();
        driver->HoldJoystick(Vector2(1, 0));  // steering while paused goes nowhere
        Frames(150);
        driver->ReleaseJoystick();
        EXPECT_EQ(Clock(), clock) << w.name << ": the run clock stands";
        EXPECT_LT(glm::distance(car->transform().position(), at), 1e-3f) << w.name << ": the car stands";
        EXPECT_FLOAT_EQ(pause->canvasGroup->alpha, 1) << w.name << ": the screen's fade ran on unscaled time";

        w.close();
        ASSERT_TRUE(StepUntil([&] { return !pause->IsPaused(); }, 10)) << w.name;
        EXPECT_EQ(Time::timeScale(), 1) << w.name;
        ASSERT_TRUE(StepUntil([&] { return !Shown(); }, 60)) << w.name;
        Frames(90);
        EXPECT_GT(Clock(), clock) << w.name << ": the clock runs again";
    }
}

TEST_F(PauseTest, NoPauseOutsideARunOrOverTheGamesOwnPauses) {
    // On the start screen: nothing to pause.
    ASSERT_TRUE(StepUntil([&] { return Level() != nullptr; }));
    Frames(60);
    driver->TapKey(Key::Escape);
    Frames(3);
    EXPECT_FALSE(pause->IsPaused()) << "start screen";

    StartRun();
    // Under the level-up choice (or any screen of the game that stopped the time) Escape and a lost focus leave
    // that pause alone, and its own time scale stays.
    Time::SetTimeScale(0);
    driver->TapKey(Key::Escape);
    world->input().QueueFocus(false);
    Frames(3);
    EXPECT_FALSE(pause->IsPaused()) << "over another pause";
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
    world->input().QueueFocus(true);
    Frames(2);

    // A slowed game (not stopped) pauses, and resuming gives back its scale, not 1.
    Time::SetTimeScale(0.5f);
    driver->TapKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return pause->IsPaused(); }, 10));
    driver->TapKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return !pause->IsPaused(); }, 10));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(1);

    // After the run ends the session-end screen owns the pause.
    GameC::Instance()->LevelEnd(false);
    Frames(5);
    EXPECT_FALSE(pause->RunUnderWay());
    driver->TapKey(Key::Escape);
    Frames(3);
    EXPECT_FALSE(pause->IsPaused()) << "session end";
    EXPECT_EQ(Time::timeScale(), 0) << "the session-end screen keeps the game paused";
}

TEST_F(PauseTest, RestartPlaysTheLevelAgainAndQuitOnlyClosesAHeadlessPause) {
    StartRun();
    const int level = SLS::Data()->Game.Level.Value();
    int loads = 0;
    struct Counter {
        int* n;
        void Loaded(int) { ++*n; }
    } counter{&loads};
    GameC::Instance()->OnLevelLoaded.Add(&counter, &Counter::Loaded);

    driver->TapKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return pause->IsPaused(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("RestartButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return loads == 1; }, 300)) << "the level loads again behind the fader";
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), level);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(pause->RunUnderWay()) << "back on the start screen";
    EXPECT_EQ(Time::timeScale(), 1);

    StartRun();
    driver->TapKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return pause->IsPaused(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("QuitButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return !pause->IsPaused(); }, 10));
    EXPECT_FALSE(Application::quitRequested()) << "a headless run has no program of its own to end";
    GameC::Instance()->OnLevelLoaded.Remove(&counter, &Counter::Loaded);
}

}  // namespace

namespace {

// The settings opened during a run hold it like the pause (the horde must not hit a car the player cannot steer),
// and the two never stack: while the settings are open no pause opens (a lost focus), Escape and the pad's start
// button close the settings instead of opening the pause over them, and once they are closed the run goes on with nothing left open. On the title
// screen, with no run under way, the settings hold nothing.
TEST_F(PauseTest, TheSettingsHoldARunAndNeverStackWithThePause) {
    auto* settings = world->FindObjectOfType<Korvane::UI::SettingsPanelUI>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("SettingsButton"); }));
    Frames(30);
    ASSERT_TRUE(settings->IsOpened());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the title screen: nothing to hold";
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("CloseSettings"); }, 30));
    Frames(40);
    ASSERT_FALSE(settings->IsOpened());

    StartRun();
    struct Case {
        const char* close;
        std::function<void()> doIt;
    };
    const Case cases[] = {
        {"Escape", [this] { driver->TapKey(Key::Escape); }},
        {"the pad's start button", [this] { driver->TapKey(Key::GamepadStart); }},
        {"the close button", [this] { ASSERT_TRUE(StepUntil([&] { return driver->TapButton("CloseSettings"); }, 30)); }},
        {"the gear", [this] { ASSERT_TRUE(StepUntil([&] { return driver->TapButton("SettingsButton"); }, 30)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        const int before = Clock();
        Frames(70);
        ASSERT_GT(Clock(), before) << "the run's time runs before the settings open";
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton("SettingsButton"); }, 30));
        Frames(2);
        ASSERT_TRUE(settings->IsOpened());
        EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "held like the pause";
        EXPECT_TRUE(pause->HeldBySettings());
        const int held = Clock();
        Frames(120);
        EXPECT_EQ(Clock(), held) << "the clock stands while the settings are open";
        EXPECT_TRUE(settings->settingsHolder->gameObject().activeSelf());
        EXPECT_NEAR(settings->settingsHolder->transform().localScale().x, 1, 1e-3f) << "the panel opened on unscaled time";

        world->input().QueueFocus(false);
        Frames(3);
        world->input().QueueFocus(true);
        Frames(3);
        EXPECT_FALSE(pause->IsPaused()) << "no pause over the settings";
        EXPECT_FALSE(Shown());

        c.doIt();
        Frames(40);
        EXPECT_FALSE(settings->IsOpened());
        EXPECT_FALSE(settings->settingsHolder->gameObject().activeSelf()) << "closed on unscaled time";
        EXPECT_FALSE(pause->IsPaused());
        EXPECT_FALSE(Shown());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the run goes on";
        EXPECT_TRUE(pause->pauseButton->gameObject().activeSelf()) << "the HUD's pause button is back";
    }
}

}  // namespace
