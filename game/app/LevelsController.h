#pragma once
// Maps the player's ever-growing level number onto the level scenes (looping after the last one, optionally
// skipping leading tutorial levels) and drives the level provider on its own object.

#include "app/ILevelProvider.h"
#include "app/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

class LevelsController : public MonoSingleton<LevelsController> {
    ENGINE_COMPONENT(LevelsController)
public:
    int levelOffset = 0;                     // leading levels that the loop after the last level skips
    ILevelProvider* levelProvider = nullptr; // found on this object when created
    engine::Event<> OnLevelLoadingStart;
    engine::Event<int> OnLevelLoaded;        // the loaded scene's build index

    void Describe(engine::Fields& f) override { f("levelOffset", levelOffset); }

    // The provider's level count, or 0 without a provider.
    int LevelsCount() const;
    // Handler of the game root's OnLevelStartLoading.
    void LoadLevel(int levelNumber);
    // The level scene number that level `levelNumber` loads.
    int AdjustLevelNumber(int levelNumber) const;
    // Relays the provider's OnLevelLoaded.
    void TriggerEvent(int sceneId);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
