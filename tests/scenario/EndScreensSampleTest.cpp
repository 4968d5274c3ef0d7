// The developer menu of the end screens (F3) in the real root scene: each screen opens from it and plays through
// with taps as a player would, the reward screens with the stand-in advertisement, and the coins they hand out
// reach the save record.

#include <gtest/gtest.h>

#include <string>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/ui/Button.h"
#include "support/GameWorldFixture.h"

using namespace engine;
using Korvane::DeveloperUtilities::DeveloperKeys;

namespace {

struct Flow {
    const char* menuButton;  // in the developer menu
    const char* screen;      // under Interface/Holder/Screens/EndScreens
    bool watchAd;            // tap the reward button, let the stand-in play
    bool decline;            // wait for the decline button and tap it
    const char* wayOn;       // the button tapped at the end ("" when declining)
    int coins;               // balance at the end
    int level;               // saved level at the end
    bool reloads;            // the level is loaded again (restart or next)
};

struct Loads {
    int count = 0;
    void Loaded(int) { ++count; }
};

class EndScreensSample : public GameWorldFixture, public ::testing::WithParamInterface<Flow> {
protected:
    void TearDown() override { DeveloperKeys::SetEnabled(false); }
    bool Tap(const char* name, int limit = 300) {
        return StepUntil([&] { return driver->TapButton(name); }, limit);
    }
    int Coins() { return SLS::Data()->Game.Coins.Value(); }
    int Level() { return SLS::Data()->Game.Level.Value(); }
};

TEST_P(EndScreensSample, OpensFromTheMenuAndPlaysThrough) {
    const Flow& f = GetParam();
    Scene* root = world->scenes.GetSceneAt(0);
    SceneObject* screen = root->Find(std::string("Interface/Holder/Screens/EndScreens/") + f.screen + "/Content");
    SceneObject* menu = root->Find("Developer/EndScreens/Menu");
    ASSERT_TRUE(screen && menu);
    Frames(180);  // past the first cover
    EXPECT_FALSE(screen->activeSelf()) << "nothing in the game opens an end screen";
    driver->TapKey(Key::F3);
    Frames(3);
    EXPECT_FALSE(menu->activeSelf()) << "F3 is a developer key";

    DeveloperKeys::SetEnabled(true);
    driver->TapKey(Key::F3);
    Frames(3);
    ASSERT_TRUE(menu->activeSelf());
    ASSERT_TRUE(Tap(f.menuButton)) << f.menuButton;
    Frames(3);
    EXPECT_FALSE(menu->activeSelf()) << "the menu steps aside";
    ASSERT_TRUE(screen->activeSelf());

    if (f.watchAd) {
        ASSERT_TRUE(Tap("RewardButton"));
        SceneObject* overlay = root->Find("Developer/EndScreens/AdOverlay");
        EXPECT_TRUE(StepUntil([&] { return overlay->activeSelf(); }, 10)) << "the stand-in plays";
        EXPECT_TRUE(StepUntil([&] { return !overlay->activeSelf(); }, 200));
    }
    if (f.decline) {
        ASSERT_TRUE(Tap("NoThanksButton", 400)) << "the decline button appears";
    }
    Loads loads;
    GameC::Instance()->OnLevelLoaded.Add(&loads, &Loads::Loaded);
    if (*f.wayOn) {
        ASSERT_TRUE(Tap(f.wayOn)) << f.wayOn;
    }
    // Coins land, the screen goes, and a restart or next level comes through the cover.
    EXPECT_TRUE(StepUntil([&] { return Coins() == f.coins && !screen->activeSelf(); }, 600))
        << "coins " << Coins() << " screen " << screen->activeSelf();
    EXPECT_EQ(Level(), f.level);
    if (f.reloads) {
        EXPECT_TRUE(StepUntil([&] { return loads.count > 0; }, 600)) << "the level is loaded again";
    }
    Frames(120);
    EXPECT_EQ(Coins(), f.coins) << "granted once";
    if (!f.reloads) {
        EXPECT_EQ(loads.count, 0) << "play goes on";
    }
    GameC::Instance()->OnLevelLoaded.Remove(&loads, &Loads::Loaded);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEndScreen, EndScreensSample,
    ::testing::Values(Flow{"Win", "WinScreen", false, false, "ContinueButton", 0, 2, true},
                      Flow{"Lose", "LoseScreen", false, false, "RestartButton", 0, 1, true},
                      Flow{"WinReward", "RewardWinScreen", false, false, "ContinueButton", 100, 2, true},
                      Flow{"WinX3", "X3RewardWinScreen", true, false, "ContinueButton", 300, 2, true},
                      Flow{"LoseX3", "X3RewardLoseScreen", false, true, "", 100, 1, true},
                      Flow{"Revive", "ReviveScreen", true, false, "ResumeButton", 0, 1, false}),
    [](const ::testing::TestParamInfo<Flow>& p) { return std::string(p.param.menuButton); });

}  // namespace
