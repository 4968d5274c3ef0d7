#pragma once
// The game root of the shipped root scene (assets/scenes/root.json), loaded as data and not attached: its
// weapon table holds one template per row of weapons/WeaponKinds.h, and its ItemsData the level-up records. A
// fixture copies the table into its own game root to carry every kind without a list of its own.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameC.h"
#include "engine/core/SceneLoader.h"
#include "engine/runtime/World.h"

struct ShippedGameRoot {
    std::vector<std::unique_ptr<engine::SceneObject>> roots;  // kept while the table's templates are in use
    GameC* game = nullptr;

    // Loads the root scene into `world`'s templates; a failed assertion when it or its game root is missing.
    void Load(engine::World& world) {
        engine::LoadError error;
        ASSERT_TRUE(engine::SceneLoader::LoadFile(world, "scenes/root.json", false, roots, error)) << error.ToString();
        for (const auto& object : roots) {
            if (GameC* found = object->GetComponent<GameC>()) game = found;
        }
        ASSERT_NE(game, nullptr) << "the root scene has the game root";
    }
};
