// The root scene carries the engine's sample screen for developers: F2 shows it over the game, and its button
// answers a tap through the event system.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/InputDriver.h"
#include "support/TempDir.h"

using namespace engine;

TEST(SampleShowcaseTest, F2ShowsTheSampleScreenAndItsButtonAnswers) {
    TempDir dir;
    World world({.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path()});
    std::string error;
    ASSERT_TRUE(world.scenes.LoadBuildList(HORDEDRIVE_ASSETS, error)) << error;
    ASSERT_NE(world.scenes.LoadScene(0, error), nullptr) << error;
    SceneObject* samples = world.scenes.GetSceneAt(0)->Find("Developer/Samples");
    ASSERT_NE(samples, nullptr);
    EXPECT_FALSE(samples->activeSelf()) << "hidden until asked for";
    // Past the cover: the sample sits under the fader until the first level is shown.
    for (int i = 0; i < 180; ++i) world.Step();

    InputDriver driver(world);
    driver.TapKey(Key::F2);
    for (int i = 0; i < 3; ++i) world.Step();
    ASSERT_TRUE(samples->activeSelf());

    SceneObject* star = world.scenes.GetSceneAt(0)->Find("Developer/Samples/UiSample/Star");
    ASSERT_NE(star, nullptr);
    const bool before = star->activeSelf();
    bool tapped = false;
    for (int i = 0; i < 60 && !tapped; ++i) {
        world.Step();
        if (driver.FindButton("PlayButton")) tapped = driver.TapButton("PlayButton");
    }
    ASSERT_TRUE(tapped) << "no button of the sample could be tapped";
    for (int i = 0; i < 3; ++i) world.Step();
    EXPECT_NE(star->activeSelf(), before) << "the click toggled the star";
}
