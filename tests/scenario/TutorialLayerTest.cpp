// The shipped tutorial layer: the first level's hint is up when the cover lifts, and the tap on the start screen
// (which the full-screen touch area never sees) hides it.

#include <gtest/gtest.h>

#include "Korvane/UI/TutorialController.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

class TutorialLayerTest : public GameWorldFixture {};

TEST_F(TutorialLayerTest, TheFirstLevelsHintShowsUntilTheStartTap) {
    auto* tutorials = world->FindObjectOfType<Korvane::UI::TutorialController>();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_GT(tutorials->tutorialItems.size(), 1u);
    auto shown = [&] { return tutorials->tutorialItems[1]->gameObject().activeInHierarchy(); };
    Frames(2);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(StepUntil(shown));
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }));
    Frames(2);
    EXPECT_FALSE(shown());
}

}  // namespace
