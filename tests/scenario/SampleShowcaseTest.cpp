// The root scene carries the engine's sample screen for developers: F2 shows it over the game, and its button
// answers a tap through the event system.

#include <gtest/gtest.h>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "support/GameWorldFixture.h"

using namespace engine;

class SampleShowcaseTest : public GameWorldFixture {};

TEST_F(SampleShowcaseTest, F2ShowsTheSampleScreenAndItsButtonAnswers) {
    SceneObject* samples = world->scenes.GetSceneAt(0)->Find("Developer/Samples");
    ASSERT_NE(samples, nullptr);
    EXPECT_FALSE(samples->activeSelf()) << "hidden until asked for";
    // Past the cover: the sample sits under the fader until the first level is shown.
    Frames(180);
    driver->TapKey(Key::F2);
    Frames(3);
    EXPECT_FALSE(samples->activeSelf()) << "F2 is a developer key";
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    driver->TapKey(Key::F2);
    Frames(3);
    ASSERT_TRUE(samples->activeSelf());

    SceneObject* star = world->scenes.GetSceneAt(0)->Find("Developer/Samples/UiSample/Star");
    ASSERT_NE(star, nullptr);
    const bool before = star->activeSelf();
    ASSERT_TRUE(StepUntil([&] { return driver->FindButton("PlayButton") && driver->TapButton("PlayButton"); }, 60))
        << "the sample's button could not be tapped";
    Frames(3);
    EXPECT_NE(star->activeSelf(), before) << "the click toggled the star";
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
}
