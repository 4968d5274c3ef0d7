#pragma once
// Levels as additive scenes: level n is build index n; the root scene (index 0) is not a level.

#include "app/ILevelProvider.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

class SceneLevelsProvider : public engine::Component, public ILevelProvider {
    ENGINE_COMPONENT(SceneLevelsProvider)
public:
    bool activateNewScene = false;  // make the new level scene the active scene
    int currentScene = -1;          // build index of the level scene last asked for

    void Describe(engine::Fields& f) override { f("activateNewScene", activateNewScene); }
    int LevelsCount() const override;
    // Starts the load and returns at once; it completes over the following frames.
    void LoadLevel(int number) override;

private:
    engine::Routine LoadLevelRoutine(int number);
    engine::Routine UnloadScenes(int firstPosition);
    engine::Routine LoadSceneRoutine();
};
