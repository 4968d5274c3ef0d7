// A level change once begun finishes, on the real scenes headless: a restart tapped around the end of a run, and a
// developer jump made while the game is paused, always bring the next level up behind a cover that clears, with
// touches free again and nothing of the old run left on screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Korvane/DeveloperUtilities/QAConsole.h"
#include "Korvane/SceneFaders/SceneFaderContoller.h"
#include "app/GameC.h"
#include "report/GameReport.h"
#include "engine/ui/TextInput.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PauseUI.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "session/SesionTimeC.h"
#include "session/SessionEndUI.h"
#include "support/GameWorldFixture.h"
#include "weapons/LevelUpUI.h"

using namespace engine;

namespace {

class LevelChangeTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        fader = world->FindObjectOfType<Korvane::SceneFaders::SceneFaderContoller>(true);
        sessionEnd = world->FindObjectOfType<SessionEndUI>(true);
        pause = world->FindObjectOfType<PauseUI>(true);
        levelUp = world->FindObjectOfType<LevelUpUI>(true);
        ASSERT_TRUE(fader && sessionEnd && pause && levelUp);
        GameC::Instance()->OnLevelLoaded.Add(this, &LevelChangeTest::Loaded);
    }
    void Loaded(int) { ++loads; }
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    void StartRun() {
        ASSERT_TRUE(StepUntil([&] { return Level() && !Covered() && driver->TapButton("StartButton"); }));
        ASSERT_TRUE(StepUntil([&] { return Level()->sessionTimeC->time >= 1; }, 120));
    }
    bool Covered() const { return fader->canvasGroup->blocksRaycasts; }
    bool Shown(const Korvane::UI::BaseUIBehaviour* screen) const {
        return screen->content && screen->content->activeInHierarchy();
    }
    // The next level is up: announced, the cover gone, touches free, nothing of the old run on screen, and the
    // start screen answers a tap with a running game (the next case plays on in it).
    void ExpectNextLevelUp(int loadsBefore, int buildIndex) {
        ASSERT_TRUE(StepUntil([&] { return loads > loadsBefore && !Covered(); }, 600))
            << "the change never finished: loads " << loads << ", covered " << Covered();
        EXPECT_EQ(world->scenes.GetSceneAt(1)->buildIndex, buildIndex);
        Frames(30);
        EXPECT_FALSE(Shown(sessionEnd)) << "no session end over the new level";
        EXPECT_FALSE(Shown(pause));
        EXPECT_FALSE(Shown(levelUp));
        EXPECT_EQ(levelUp->levelToUp, 0);
        StartRun();
        EXPECT_FLOAT_EQ(world->time.timeScale, 1);
    }

    Korvane::SceneFaders::SceneFaderContoller* fader = nullptr;
    SessionEndUI* sessionEnd = nullptr;
    PauseUI* pause = nullptr;
    LevelUpUI* levelUp = nullptr;
    int loads = 0;
};

// The car's loss follows its destruction by a second (60 frames); the cover takes about half a second. A restart
// tapped 6, 18, 30 or 45 frames after the destruction covers before, around and after the session end would show:
// every one of them loads the level again, and no loss is reported for the run it leaves once the change began.
TEST_F(LevelChangeTest, ARestartTappedAfterTheCarsDestructionAlwaysLoadsTheLevel) {
    StartRun();
    for (int frames : {6, 18, 30, 45}) {
        SCOPED_TRACE(std::to_string(frames) + " frames after the destruction");
        const size_t runs = GameReport::Instance().runs.size();
        Level()->playerC->charecterC->OnDeath();
        Frames(frames);
        const int before = loads;
        ASSERT_TRUE(driver->TapButton("LevelRestartButton"));
        ExpectNextLevelUp(before, 1);
        EXPECT_LE(GameReport::Instance().runs.size(), runs + 1);
    }
}

// The session clock's win in the last second before the exit time yields in the same way.
TEST_F(LevelChangeTest, ARestartTappedJustBeforeTheExitTimeLoadsTheLevel) {
    StartRun();
    SesionTimeC* clock = Level()->sessionTimeC.Get();
    clock->exitTime = clock->time + 1;
    ASSERT_TRUE(StepUntil([&] { return world->time.time - clock->sesionStartTime > clock->exitTime - 0.2; }, 200));
    const int before = loads;
    ASSERT_TRUE(driver->TapButton("LevelRestartButton"));
    ExpectNextLevelUp(before, 1);
}

// The QA console's level jump from each of the game's pauses: the pause screen, the level-up choice and the
// session-end screen all stop the game, and the cover still completes and the jump still loads.
TEST_F(LevelChangeTest, ADeveloperJumpWhileThePauseHoldsTheGameLoadsTheLevel) {
    struct Case {
        const char* pausedBy;
        std::function<void()> pauseTheGame;
        const Korvane::UI::BaseUIBehaviour* screen;
    };
    const Case cases[] = {
        {"the pause screen", [this] { ASSERT_TRUE(pause->Pause()); }, pause},
        {"the level-up choice", [] { GameC::Instance()->events->ExpirienceUp(100000); }, levelUp},
        {"the session-end screen", [] { GameC::Instance()->LevelEnd(false); }, sessionEnd},
    };
    auto* console = world->FindObjectOfType<Korvane::DeveloperUtilities::QAConsole>(true);
    ASSERT_NE(console, nullptr);
    int target = 2;
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pausedBy);
        c.pauseTheGame();
        Frames(30);
        ASSERT_FLOAT_EQ(world->time.timeScale, 0);
        ASSERT_TRUE(Shown(c.screen));
        console->levelInputField->SetText(std::to_string(target));
        const int before = loads;
        console->LoadLevel();
        ExpectNextLevelUp(before, target);
        target = target == 2 ? 3 : 2;
    }
}

}  // namespace
