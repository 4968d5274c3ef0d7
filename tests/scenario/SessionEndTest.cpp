// The end of a run on the real scenes, headless: the session-end screen pauses the game, shows the time, the best
// time and the kills, plays its panels on unscaled time, and its button leads to the next level after a win and to
// the same level after a loss; runs land in the report.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/GameC.h"
#include "report/GameReport.h"
#include "app/SLS.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/SesionTimeC.h"
#include "session/SessionEndUI.h"
#include "toolkit/ShowWhenItFits.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

class SessionEndTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        screen = world->FindObjectOfType<SessionEndUI>(true);
        ASSERT_NE(screen, nullptr);
    }
    // Loads the saved level and taps the start screen.
    void StartRun() {
        ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
        ASSERT_TRUE(StepUntil([&] { return Spawned() > 0; }, 120));
    }
    // The loaded level's root, without the singleton's complaint while none is loaded.
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    int Spawned() const { return Level()->enemysC->enemysCount; }
    // Taps the end screen's button and lets the tap arrive.
    void TapContinue() {
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton("SessionEndButton"); }, 60));
        // Pressed in the next frame, released (the click) in the one after.
        world->Step();
        world->Step();
    }
    bool Shown() const { return screen->content && screen->content->activeInHierarchy(); }

    SessionEndUI* screen = nullptr;
};

TEST_F(SessionEndTest, WinAtTheExitTimeShowsTheStatsAndTheButtonLeadsToTheNextLevel) {
    StartRun();
    SesionTimeC* clock = Level()->sessionTimeC.Get();
    clock->exitTime = 4;  // a short level: the full 900 seconds are the clock's own test
    ASSERT_TRUE(StepUntil([&] { return Shown(); }, 6 * 60));
    EXPECT_EQ(world->time.timeScale, 0) << "the game is paused";
    EXPECT_EQ(screen->lineText->text, screen->lineTextWin);
    EXPECT_EQ(screen->sessionTime, 4);
    EXPECT_NE(screen->Timer->text.find("00:04"), std::string::npos) << screen->Timer->text;
    EXPECT_EQ(SLS::Data()->Game.BestTime.Value(), 4);
    EXPECT_NE(screen->BestTime->text.find("00:04"), std::string::npos) << screen->BestTime->text;
    const int kills = Level()->enemysC->EnemyDeath;
    EXPECT_NE(screen->KillCount->text.find(std::to_string(kills)), std::string::npos) << screen->KillCount->text;
    EXPECT_TRUE(Level()->enemysC->enemys.empty()) << "the horde went back to its pools";

    ASSERT_EQ(GameReport::Instance().runs.size(), 1u);
    const RunRecord& run = GameReport::Instance().runs[0];
    EXPECT_TRUE(run.win);
    EXPECT_EQ(run.level, 1);
    EXPECT_EQ(run.timeSurvived, 4);
    EXPECT_EQ(run.spawned, Spawned());
    EXPECT_GE(run.spawned, 7);
    EXPECT_GE(run.peakLiveEnemies, 1);

    // The panels grow while the game is paused, and the button leads on.
    StepUntil([] { return false; }, 60);
    EXPECT_NEAR(screen->bgRectTransform->sizeDelta.x, screen->deltaSizeBG.x, 1e-3f);
    EXPECT_NEAR(screen->KillCountRectTransform->sizeDelta.x, screen->deltaSize.x, 1e-3f);
    TapContinue();
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 2);
    ASSERT_TRUE(StepUntil([&] { return world->scenes.sceneCount() == 2 && world->scenes.GetSceneAt(1)->buildIndex == 2; }));
}

TEST_F(SessionEndTest, LossRestartsTheLevelAndABestTimeIsOnlyReplacedByALongerRun) {
    SLS::Data()->Game.BestTime.SetValue(3);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Level()->sessionTimeC->time == 3; }, 300));
    GameC::Instance()->LevelEnd(false);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(screen->lineText->text, screen->lineTextLose);
    EXPECT_EQ(SLS::Data()->Game.BestTime.Value(), 3) << "a tie changes nothing";
    // A second level end replaces the button's handler rather than adding another.
    GameC::Instance()->LevelEnd(false);
    EXPECT_EQ(screen->buttonContinue->onClick.Count(), 1);
    TapContinue();
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 1) << "the same level again";
    // The restarted level replaces the old one: wait for its fresh clock. The old clock is watched through a weak
    // reference, since the new one may well be made at the old one's address.
    Ref<SesionTimeC> old = Level()->sessionTimeC;
    ASSERT_TRUE(StepUntil([&] { return !old && Level() && Level()->sessionTimeC; }));
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Level()->sessionTimeC->time == 4; }, 400));
    GameC::Instance()->LevelEnd(false);
    EXPECT_EQ(SLS::Data()->Game.BestTime.Value(), 4) << "one second more replaces it";
    EXPECT_EQ(screen->bestSessionTime, 4);
}

// Nothing of the run shows through the end screen: its labels stay out of sight while their panels are too narrow
// for them and all show once the panels have grown; the run's hints and floating numbers are not drawn under it.
TEST_F(SessionEndTest, NoLabelSpillsPastItsPanelAndNothingOfTheRunShowsThroughTheScreen) {
    StartRun();
    Frames(30);
    GameC::Instance()->LevelEnd(false);
    ASSERT_TRUE(Shown());
    std::vector<ShowWhenItFits*> reveals;
    screen->content->GetComponentsInChildren<ShowWhenItFits>(reveals, true);
    ASSERT_GE(reveals.size(), 4u) << "at least the time, the best time, the kills and the headline";
    int hiddenFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world->Step();
        for (ShowWhenItFits* reveal : reveals) {
            const float alpha = reveal->GetComponent<CanvasGroup>()->alpha;
            if (alpha > 0) {
                EXPECT_LE(reveal->Needed(), reveal->Room()) << reveal->gameObject().name << " shows at frame " << frame;
            } else {
                ++hiddenFrames;
            }
        }
    }
    EXPECT_GT(hiddenFrames, 0) << "the panels start too narrow for what they hold";
    for (ShowWhenItFits* reveal : reveals) {
        EXPECT_EQ(reveal->GetComponent<CanvasGroup>()->alpha, 1) << reveal->gameObject().name;
    }
    // The level's hints and the damage numbers belong to the paused run.
    int runCanvases = 0;
    std::vector<Canvas*> canvases;
    world->FindObjectsOfType<Canvas>(canvases, true);
    for (Canvas* canvas : canvases) {
        if (!canvas->hiddenWhilePaused) continue;
        ++runCanvases;
        const auto& drawn = world->GetSystem<UiSystem>().canvases();
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), canvas), drawn.end()) << canvas->gameObject().name;
    }
    EXPECT_GE(runCanvases, 2) << "the hints and at least one damage number";
}

}  // namespace
