// The application's outer loop on the real data, headless: start-up, cover, load, uncover, start screen, tap,
// session start, and the next and restarted levels.

#include <gtest/gtest.h>

#include "Korvane/SceneFaders/SceneFaderContoller.h"
#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "app/GameC.h"
#include "report/GameReport.h"
#include "app/SLS.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "engine/ui/CanvasGroup.h"
#include "session/EventsC.h"
#include "session/StartScreenUI.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

// Records the game root's and the hub's events with the frame they came in.
struct Recorder {
    World* world;
    std::vector<std::string> lines;
    // Both counts start at -1, meaning not seen yet. The difference between them shows how many
    // saves fell between the init event and the first fade.
    int savesAtInit = -1, savesAtFade = -1;
    // Each line ends in the frame number, as in "init@2", so a test can pin the exact frame or
    // match only the text before the "@".
    void Note(const std::string& s) { lines.push_back(s + "@" + std::to_string(world->time.frameCount)); }
    void Init() {
        savesAtInit = world->prefs.saveCount();
        Note("init");
    }
    void Fade() {
        // Only the first fade stores the count. A later level change that fades again would
        // otherwise overwrite the start-up figure.
        if (savesAtFade < 0) savesAtFade = world->prefs.saveCount();
        Note("fade");
    }
    void StartLoading(int level) { Note("loading " + std::to_string(level)); }
    void Loaded(int scene) { Note("loaded " + std::to_string(scene)); }
    void Session() { Note("session"); }
};

class LevelCycleTest : public GameWorldFixture {
protected:
    // A fatal assertion in the base SetUp returns only from that function, so the failure is
    // checked before world is used. The handlers are attached before a test takes its first step,
    // which lets the recorder hear the events of frame 2.
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        game = GameC::Instance();
        ASSERT_NE(game, nullptr);
        recorder.world = world.get();
        game->OnInitCompleted.Add(&recorder, &Recorder::Init);
        game->OnShowFadeUI.Add(&recorder, &Recorder::Fade);
        game->OnLevelStartLoading.Add(&recorder, &Recorder::StartLoading);
        game->OnLevelLoaded.Add(&recorder, &Recorder::Loaded);
        game->events->OnStartSession.Add(&recorder, &Recorder::Session);
    }
    // Steps until `done` holds (at most `limit` frames), checking that no two level scenes are ever loaded.
    bool StepChecked(const std::function<bool()>& done, int limit = 600) {
        // The step comes before the test of the condition, so even a condition that already holds
        // costs one frame. The limit of two scenes is the root scene plus one level.
        for (int i = 0; i < limit; ++i) {
            world->Step();
            EXPECT_LE(world->scenes.sceneCount(), 2) << "two level scenes at once";
            if (done()) return true;
        }
        return false;
    }
    // The match is anchored at the start of the line: "loaded" accepts any scene number and
    // ignores the frame suffix, but does not accept "loading 1".
    bool Has(const std::string& prefix) const {
        for (const auto& l : recorder.lines) {
            if (l.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    // The root scene sits at index 0 and the level at index 1. With the root alone the result is
    // -1, which equals no level's build index.
    int LoadedLevelScene() const {
        return world->scenes.sceneCount() > 1 ? world->scenes.GetSceneAt(1)->buildIndex : -1;
    }
    CanvasGroup* FaderGroup() const {
        return world->FindObjectOfType<Korvane::SceneFaders::SceneFaderContoller>()->canvasGroup.Get();
    }

    GameC* game = nullptr;
    Recorder recorder;
};

TEST_F(LevelCycleTest, StartUpRunsTheCycleInOrderAndATapStartsTheSession) {
    world->Step();  // the game root's first frame
    EXPECT_TRUE(recorder.lines.empty()) << "the first frame raises nothing";
    world->Step();
    // Fatal, because the next lines index the first two entries.
    ASSERT_GE(recorder.lines.size(), 2u);
    EXPECT_EQ(recorder.lines[0], "init@2");
    EXPECT_EQ(recorder.lines[1], "fade@2");
    EXPECT_EQ(recorder.savesAtFade, recorder.savesAtInit + 1) << "the forced save comes between them";
    EXPECT_TRUE(FaderGroup()->blocksRaycasts);

    ASSERT_TRUE(StepChecked([&] { return Has("loaded"); }));
    EXPECT_EQ(LoadedLevelScene(), 1);
    const std::vector<std::string> order = {"init", "fade", "loading 1", "loaded 1"};
    ASSERT_GE(recorder.lines.size(), order.size());
    // Compared by prefix at fixed positions: the frames may vary, but an extra event between these
    // four shifts the rest and fails.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(recorder.lines[i].rfind(order[i], 0), 0u) << recorder.lines[i];
    EXPECT_TRUE(FaderGroup()->blocksRaycasts) << "still covered while uncovering";

    // The cover lifts, the start screen fades in; a tap through the event system starts the run.
    ASSERT_TRUE(StepChecked([&] { return !FaderGroup()->blocksRaycasts; }));
    // The tap is tried once a frame until the button accepts it, so the test does not depend on
    // the length of the start screen's fade.
    ASSERT_TRUE(StepChecked([&] { return driver->TapButton("StartButton"); }));
    ASSERT_TRUE(StepChecked([&] { return Has("session"); }, 10));
    EXPECT_EQ(GameReport::Instance().sessionsStarted, 1);
    const std::string analytics = dir.Read("analytics.jsonl");
    EXPECT_NE(analytics.find("Level_1"), std::string::npos) << analytics;
}

TEST_F(LevelCycleTest, NextLevelAndRestartLoadOneLevelSceneAtATime) {
    ASSERT_TRUE(StepChecked([&] { return Has("loaded 1"); }));
    recorder.lines.clear();
    // No frame is stepped between this call and the two checks below, so the level must go from 1
    // to 2 and reach the prefs inside the call itself.
    game->NextLevel();
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 2);
    EXPECT_NE(world->prefs.GetString("Data").find(R"("Level":{"Value":2})"), std::string::npos) << "saved first";
    ASSERT_TRUE(StepChecked([&] { return Has("loaded 2"); }));
    EXPECT_EQ(LoadedLevelScene(), 2);

    // Without this clear, the "loaded 2" line of the previous load would satisfy the wait after
    // one frame and the restart would go untested.
    recorder.lines.clear();
    game->RestartLevel();
    ASSERT_TRUE(StepChecked([&] { return Has("loaded 2"); }));
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 2);
    EXPECT_EQ(world->scenes.sceneCount(), 2);
}

TEST_F(LevelCycleTest, LevelsLoopAfterTheLastOne) {
    ASSERT_TRUE(StepChecked([&] { return Has("loaded 1"); }));
    SLS::Data()->Game.Level.SetValue(4);  // three level scenes: the fourth level loops to the first
    recorder.lines.clear();
    game->RestartLevel();
    // The wait accepts any scene, so a wrong loop shows up in the next check as a wrong index and
    // not as a timeout. Scene 1 was already loaded before the restart, which is why a fresh event
    // is needed first.
    ASSERT_TRUE(StepChecked([&] { return Has("loaded"); }));
    EXPECT_EQ(LoadedLevelScene(), 1);
}

}  // namespace
