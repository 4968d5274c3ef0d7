/*
 * Passes a load request from the game root to the provider and the provider's answer back out.
 * LoadLevel raises OnLevelLoadingStart, maps the number through AdjustLevelNumber and calls the
 * provider; TriggerEvent relays the result. The provider must be on this object by Awake, since it
 * is looked up only there.
 */
#include "app/LevelsController.h"

#include <algorithm>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(LevelsController)

void LevelsController::Awake() {
    MonoSingleton::Awake();
    levelProvider = gameObject().GetComponent<ILevelProvider>();
    if (!levelProvider) {
        engine::Log::Warning("Провайдер не выбран! Так это не работает", this);
        return;
    }
    levelProvider->OnLevelLoaded.Add(this, &LevelsController::TriggerEvent);
    // The editor clamps the offset whenever it changes; data files get the same treatment here.
    levelOffset = std::clamp(levelOffset, 0, std::max(0, LevelsCount() - 1));
}

void LevelsController::Start() {
    if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Add(this, &LevelsController::LoadLevel);
}

void LevelsController::OnDestroy() {
    if (levelProvider) levelProvider->OnLevelLoaded.Remove(this, &LevelsController::TriggerEvent);
}

int LevelsController::LevelsCount() const { return levelProvider ? levelProvider->LevelsCount() : 0; }

int LevelsController::AdjustLevelNumber(int n) const {
    const int count = LevelsCount();
    const int off = levelOffset;
    // Without levels the number passes through unchanged, which also keeps zero out of the
    // remainders below.
    if (count <= 0) return n;
    // With 10 levels and an offset of 2, level 11 gives 8 % 8 + 3 = 3, level 18 gives 10, and
    // level 19 gives 3 again. Awake's clamp keeps the offset below the count, so the divisor stays
    // at least 1.
    if (count < n && off >= 1) return ((n - 1 - off) % (count - off)) + off + 1;
    return ((n - 1) % count) + 1;
}

void LevelsController::LoadLevel(int levelNumber) {
    OnLevelLoadingStart.Raise();
    if (!levelProvider) return;
    if (levelNumber < 1) {
        // Below 1 the mapping names no level scene at all: start over from the first level.
        engine::Log::Warning("LevelsController: level " + std::to_string(levelNumber) +
                                 " does not exist; loading level 1",
                             this);
        levelNumber = 1;
    }
    levelProvider->LoadLevel(AdjustLevelNumber(levelNumber));
}

void LevelsController::TriggerEvent(int sceneId) { OnLevelLoaded.Raise(sceneId); }
