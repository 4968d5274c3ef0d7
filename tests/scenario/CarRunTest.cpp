// The car on the real first level, headless: the joystick drives it across a ground edge (the ground moves ahead)
// and across city block edges (the blocks left behind move ahead), the city is laid out with its scenery, and the
// developer key ends the run in a loss one second later.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "report/GameReport.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "session/CameraC.h"
#include "session/CityC.h"
#include "session/DestractableEnv.h"
#include "session/EnvironmentC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

// Starts the level through the real start button, after subscribing a recorder to the level-end
// event, and takes the car from the level singleton. The recorder pairs the result with the world
// time of its delivery, so a test can measure a delay. The frame limits count 60 steps to the
// second.
struct Ends {
    std::vector<std::pair<bool, double>> ends;
    World* world = nullptr;
    void End(bool win) { ends.emplace_back(win, world->time.time); }
};

class CarRunTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone; without this check the
        // lines below would run on a half-built world.
        if (HasFatalFailure()) return;
        // Set before the subscription, because End reads the clock through this pointer without a
        // null check.
        ends.world = world.get();
        GameC::Instance()->OnLevelEnd.Add(&ends, &Ends::End);
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }));
        Frames(30);
        level = LevelC::Instance();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->playerC.Get(), nullptr);
        car = level->playerC->charecterC.Get();
        ASSERT_NE(car, nullptr);
    }

    // Holds the joystick east until the car is past `x` (within 20 s), then lets go and lets two frames pass.
    bool DriveEastPast(float x) {
        const bool past = StepUntil(
            [&] {
                driver->HoldJoystick({1, 0});
                return car->Position().x > x;
            },
            60 * 20);
        driver->ReleaseJoystick();
        Frames(2);
        return past;
    }

    Ends ends;
    LevelC* level = nullptr;
    PlayerCharacter* car = nullptr;
};

TEST_F(CarRunTest, LevelHoldsTheCityItsSceneryAndTheControllers) {
    EXPECT_NE(level->cameraC.Get(), nullptr);
    EXPECT_NE(level->environmentC.Get(), nullptr);
    const CityC* city = world->FindObjectOfType<CityC>();
    ASSERT_NE(city, nullptr);
    // The upper bounds are exclusive: ranges of -2 to 2 in x and 0 to 3 in z would give 4 * 3 = 12
    // children.
    EXPECT_EQ(city->transform().childCount(), (city->sizeX.y - city->sizeX.x) * (city->sizeZ.y - city->sizeZ.x));
    std::vector<DestractableEnv*> scenery;
    world->FindObjectsOfType(scenery);
    EXPECT_GT(scenery.size(), 100u);
}

TEST_F(CarRunTest, DrivingAcrossAGroundEdgeMovesTheGroundAhead) {
    SceneObject* ground = nullptr;
    for (const auto& root : world->scenes.GetSceneAt(1)->rootObjects()) {
        if (Transform* t = root->transform.Find("Environment/Ground")) ground = &t->gameObject();
    }
    ASSERT_NE(ground, nullptr);
    const Vector3 before = ground->transform.position();
    // East: from the car's start the edge trigger lies 60 units beyond the ground's centre.
    const float edge = before.x + 60;
    ASSERT_TRUE(DriveEastPast(edge + 2));
    EXPECT_NEAR(ground->transform.position().x - before.x, 80, 1e-3f);
    EXPECT_FLOAT_EQ(ground->transform.position().z, before.z);
    EXPECT_GT(car->speed, 0);
}

TEST_F(CarRunTest, DrivingEastRenewsEachCityBlockWhoseEastEdgeTheCarCrosses) {
    // Each block of the city moves a whole city width ahead when the car crosses one of its edges, once per
    // crossing, and only for the car: its armour parts and weapon mounts cross the same edges with it.
    const CityC* city = world->FindObjectOfType<CityC>();
    ASSERT_NE(city, nullptr);
    struct Block {
        Transform* block;
        Vector3 start;
        float eastEdge;  // world x of its east edge volume
    };
    std::vector<Block> blocks;
    for (int i = 0; i < city->transform().childCount(); ++i) {
        Transform* b = city->transform().GetChild(i);
        const Transform* edge = b->Find("EdgeEast");
        ASSERT_NE(edge, nullptr) << b->gameObject().name;
        blocks.push_back({b, b->position(), edge->position().x});
    }
    const float startX = car->Position().x;
    float firstEdge = 1e9f;
    for (const Block& b : blocks) {
        if (b.eastEdge > startX + 1) firstEdge = std::min(firstEdge, b.eastEdge);
    }
    ASSERT_LT(firstEdge, startX + 100);
    ASSERT_TRUE(DriveEastPast(firstEdge + 2));
    const float endX = car->Position().x;
    int renewed = 0;
    for (const Block& b : blocks) {
        const bool crossed = b.eastEdge > startX + 1 && b.eastEdge < endX;
        const Vector3 moved = b.block->position() - b.start;
        SCOPED_TRACE(b.block->gameObject().name + " at x " + std::to_string(b.start.x));
        EXPECT_NEAR(moved.x, crossed ? 224 : 0, 1e-3f);
        EXPECT_NEAR(moved.z, 0, 1e-3f);
        renewed += crossed ? 1 : 0;
    }
    EXPECT_GT(renewed, 0);
}

TEST_F(CarRunTest, DeveloperKeyEndsTheRunInALossOneSecondLater) {
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    driver->TapKey(Korvane::DeveloperUtilities::DeveloperKeys::kDestroyCar);
    ASSERT_TRUE(StepUntil([&] { return car->isDeath; }, 10));
    const double destroyed = world->time.time;
    ASSERT_TRUE(StepUntil([&] { return !ends.ends.empty(); }, 120));
    EXPECT_FALSE(ends.ends[0].first);
    EXPECT_NEAR(ends.ends[0].second - destroyed, 1.0, 2.0 / 60);
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
}

}  // namespace
