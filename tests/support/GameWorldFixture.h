#pragma once
// The real game, headless: the shipped build list and root scene in a world with its own save folder, and a
// driver that touches the interface as a player would. Scenario tests derive from it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "report/GameReport.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "support/TempDir.h"

class GameWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameReport::Instance().Reset();
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path()});
        std::string error;
        ASSERT_TRUE(world->scenes.LoadBuildList(HORDEDRIVE_ASSETS, error)) << error;
        ASSERT_NE(world->scenes.LoadScene(0, error), nullptr) << error;
        driver = std::make_unique<engine::InputDriver>(*world);
    }
    // Steps until `done` holds, at most `limit` frames; false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            world->Step();
            if (done()) return true;
        }
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step();
    }

    TempDir dir;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::InputDriver> driver;
};
