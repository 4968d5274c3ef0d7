// The title screen says where the player is: the saved level number and the best time survived, from the save
// record, and again after a run has set a new best.

#include <gtest/gtest.h>

#include <string>

#include "app/GameC.h"
#include "app/SLS.h"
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

}  // namespace
