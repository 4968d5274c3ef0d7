/*
 * Replaces the loaded level scene in steps: the scenes above the root are unloaded, the requested
 * one is loaded, and a frame later OnLevelLoaded announces its index. The private routines share
 * that index through currentScene, so it is set before the load begins.
 */
#include "app/SceneLevelsProvider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"

ENGINE_REGISTER_COMPONENT(SceneLevelsProvider)

int SceneLevelsProvider::LevelsCount() const { return world().scenes.sceneCountInBuildSettings() - 1; }

void SceneLevelsProvider::LoadLevel(int number) { StartRoutine(LoadLevelRoutine(number)); }

engine::Routine SceneLevelsProvider::LoadLevelRoutine(int number) {
    co_await UnloadScenes(1);
    currentScene = number;
    co_await LoadSceneRoutine();
    // One frame for the level's components to run their first frame before the level is announced.
    co_await engine::NextFrame();
    OnLevelLoaded.Raise(currentScene);
}

engine::Routine SceneLevelsProvider::UnloadScenes(int firstPosition) {
    engine::SceneList& scenes = world().scenes;
    // The same position is read afresh on each pass: with three scenes loaded and firstPosition 1,
    // two passes leave the root alone.
    while (scenes.sceneCount() > firstPosition) {
        co_await engine::WaitFor(scenes.UnloadSceneAsync(scenes.GetSceneAt(firstPosition)));
    }
}

engine::Routine SceneLevelsProvider::LoadSceneRoutine() {
    engine::SceneList& scenes = world().scenes;
    co_await engine::WaitFor(scenes.LoadSceneAsync(currentScene));
    if (activateNewScene && scenes.sceneCount() > 1) scenes.SetActiveScene(scenes.GetSceneAt(1));
}
