// The title screen says where the player is: the saved level number and the best time survived, from the save
// record, and again after a run has set a new best; its panel comes back to its place after any change of size.

#include <gtest/gtest.h>

#include <string>

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/TextLabel.h"
#include "session/LevelC.h"
#include "session/StartScreenUI.h"
#include "support/GameWorldFixture.h"
#include "support/StoredRecord.h"

using namespace engine;

namespace {

class StartScreenProgressTest : public GameWorldFixture {
protected:
    // Left empty so that the framework does not start the game before a test has stored its
    // record; StartWith calls the base SetUp itself.
    void SetUp() override {}
    void StartWith(const std::string& stored) {
        // The record must be on disk before the world is created. An empty string stores nothing,
        // which gives a first start.
        if (!stored.empty()) StoreRecord(dir.path(), stored);
        GameWorldFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        screen = world->FindObjectOfType<StartScreenUI>(true);
        ASSERT_NE(screen, nullptr);
        // The level arrives some frames after the root scene, so the labels are read only once it
        // exists and a few more frames have passed.
        ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() != nullptr; }));
        Frames(10);
    }
    std::string Level() const { return screen->levelText->text; }
    std::string Best() const { return screen->bestTimeText->text; }
    StartScreenUI* screen = nullptr;
};

struct Saved {
    const char* stored;
    const char* level;
    const char* best;
};

// Adds the parameter to the shared fixture in a subclass, so the plain TEST_F below can use the
// same fixture without one.
class StartScreenShowsTheSave : public StartScreenProgressTest, public ::testing::WithParamInterface<Saved> {};

TEST_P(StartScreenShowsTheSave, LevelAndBestTime) {
    const Saved& c = GetParam();
    StartWith(c.stored);
    EXPECT_EQ(Level(), c.level);
    EXPECT_EQ(Best(), c.best);
}

// The time is minutes and seconds, both padded: 161 s is 2 * 60 + 41, so 02:41, while 59 s stays
// at 00:59. Without a record the time shows dashes.
INSTANTIATE_TEST_SUITE_P(
    Saves, StartScreenShowsTheSave,
    ::testing::Values(Saved{"", "LEVEL 1", "BEST --:--"},
                      Saved{R"({"Game":{"Level":{"Value":3},"BestTime":{"Value":161}}})", "LEVEL 3", "BEST 02:41"},
                      Saved{R"({"Game":{"Level":{"Value":12},"BestTime":{"Value":59}}})", "LEVEL 12", "BEST 00:59"}));

TEST_F(StartScreenProgressTest, ANewBestShowsOnTheNextTitle) {
    StartWith(R"({"Game":{"Level":{"Value":2},"BestTime":{"Value":30}}})");
    // Sets the best time directly instead of playing a run: 95 s must show as 01:35 once the
    // restart brings the title back, with the level still 2.
    SLS::Data()->Game.BestTime.SetValue(95);
    GameC::Instance()->RestartLevel();
    Frames(5);
    ASSERT_TRUE(StepUntil([&] { return Best() == "BEST 01:35"; }, 300)) << Best();
    EXPECT_EQ(Level(), "LEVEL 2");
}

// The panel slides out below the screen and back to the same place at every window size, whatever size it was
// shown or hidden at before (full screen and back, portrait, square, landscape).
TEST_F(StartScreenProgressTest, ThePanelComesBackToItsPlaceAfterEveryChangeOfSize) {
    StartWith("");
    RectTransform* panel = screen->rectTransform.Get();
    ASSERT_NE(panel, nullptr);
    const Vector2 shown = panel->anchoredPosition;
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{540, 960}, {1920, 1080}, {540, 960}, {900, 600}, {480, 480}, {1200, 700}, {540, 960}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }, 120));
        Frames(40);
        EXPECT_LT(panel->screenRect().y + panel->screenRect().height, 0) << "slid out below the screen";
        // The window changes while the run plays; the next title comes at the new size.
        world->screen.width = s.width;
        world->screen.height = s.height;
        Frames(2);
        GameC::Instance()->RestartLevel();
        // Through the cover and the level's load to the next title's slide, and a while after it.
        ASSERT_TRUE(StepUntil([&] { return panel->anchoredPosition == shown; }, 600));
        Frames(30);
        EXPECT_EQ(panel->anchoredPosition, shown);
        const Rect r = panel->screenRect();
        EXPECT_GE(r.y, 0) << "whole on screen";
        EXPECT_LE(r.y + r.height, s.height);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, s.width);
    }
}

// Nothing of the run shows through the title: the level's hints canvas is drawn only once the tap has started the
// run, and again from the start of every run after the next level load.
TEST_F(StartScreenProgressTest, TheLevelsHintsAreDrawnOnlyOnceTheRunHasStarted) {
    StartWith("");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() != nullptr; }, 600));
        Frames(30);
        const auto hintsDrawn = [&] {
            for (Canvas* c : world->GetSystem<UiSystem>().canvases()) {
                if (c->gameObject().name == "TutorialHints") return true;
            }
            return false;
        };
        EXPECT_FALSE(hintsDrawn()) << "under the title";
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }, 120));
        Frames(5);
        EXPECT_TRUE(hintsDrawn()) << "in the run";
        GameC::Instance()->RestartLevel();
        Ref<LevelC> old = world->FindObjectOfType<LevelC>();
        ASSERT_TRUE(StepUntil([&] { return !old; }, 600));
    }
}

}  // namespace
