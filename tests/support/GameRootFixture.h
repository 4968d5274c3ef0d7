#pragma once
// A small application root for game tests: the game root with its hub, the save system and the level loader
// (without level scenes), in a headless world with its own save folder.

#include <gtest/gtest.h>

#include "app/GameC.h"
#include "app/LevelsController.h"
#include "app/SaveLoadSystem.h"
#include "app/SceneLevelsProvider.h"
#include "engine/runtime/World.h"
#include "session/EventsC.h"
#include "support/TempDir.h"

class GameRootFixture : public ::testing::Test {
protected:
    GameRootFixture() {
        world.scenes.CreateScene("root");
        auto root = std::make_unique<engine::SceneObject>("GameRoot");
        game = root->AddComponent<GameC>();
        hub = root->CreateChild("Hub")->AddComponent<EventsC>();
        game->events = hub;
        world.Attach(std::move(root), nullptr);
        save = world.CreateObject("SaveSystem")->AddComponent<SaveLoadSystem>();
        auto levels = std::make_unique<engine::SceneObject>("Levels");
        levels->AddComponent<SceneLevelsProvider>();
        controller = levels->AddComponent<LevelsController>();
        world.Attach(std::move(levels), nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    TempDir dir;
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path()}};
    GameC* game = nullptr;
    EventsC* hub = nullptr;
    SaveLoadSystem* save = nullptr;
    LevelsController* controller = nullptr;
};
