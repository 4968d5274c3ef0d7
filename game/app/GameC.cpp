#include "app/GameC.h"

#include <climits>

#include "Korvane/Analytics/AnalyticsHelper.h"
#include "app/LevelsController.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "session/EventsC.h"
#include "toolkit/CoroutineTemplate.h"
#include "toolkit/Taptic.h"
#include "weapons/ItemsUIDates.h"
#include "weapons/Weapon.h"

ENGINE_REGISTER_COMPONENT(GameC)

void GameC::Describe(engine::Fields& f) {
    f("ItemsDataUI", ItemsDataUI)("events", events)("weapons", weapons);
    f.Operation("LevelStart", &GameC::LevelStart);
    f.Operation("LoadLevel", &GameC::LoadLevel);
    f.Operation("NextLevel", &GameC::NextLevel);
    f.Operation("RestartLevel", &GameC::RestartLevel);
    f.Operation("InvokeOnStartLevelLoading", &GameC::InvokeOnStartLevelLoading);
}

Weapon* GameC::GetWeaponByType(WeaponType weaponType) const {
    for (const auto& w : weapons) {
        if (w && w->weaponType == weaponType) return w.Get();
    }
    return nullptr;
}

void GameC::Start() {
    if (LevelsController* levels = LevelsController::Instance()) {
        levels->OnLevelLoaded.Add(this, &GameC::InvokeOnLevelLoaded);
    }
    engine::Time::SetTargetFrameRate(60);
    AnalyticsHelper::Init();
    LateStart();
}

void GameC::LateStart() {
    // The wait gives handlers added by a Start that runs later in this frame the chance to hear
    // both events.
    CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] {
        OnInitCompleted.Raise();
        SLS::Save();
        // The first load: no run to end yet, so no change to guard.
        OnShowFadeUI.Raise();
    });
}

void GameC::ShowFade() {
    levelChange_ = true;
    OnShowFadeUI.Raise();
}

void GameC::InvokeOnStartLevelLoading() {
    SaveLoadData* data = SLS::Data();
    // Without a record the game loads level 1, the number a fresh record holds.
    const int level = data ? data->Game.Level.Value() : 1;
    AnalyticsHelper::StartLevel();
    OnLevelStartLoading.Raise(level);
}

void GameC::InvokeOnLevelLoaded(int sceneId) {
    levelChange_ = false;
    OnLevelLoaded.Raise(sceneId);
    Taptic::Light();
}

void GameC::LevelStart() { OnLevelStarted.Raise(); }

void GameC::LevelEnd(bool playerWin) {
    if (levelChange_) {
        engine::Log::Info(std::string("GameC: a level change is under way; the run's ") + (playerWin ? "win" : "loss") +
                          " is not reported");
        return;
    }
    if (playerWin) {
        Taptic::Success();
        AnalyticsHelper::CompleteLevel();
    } else {
        Taptic::Failure();
        AnalyticsHelper::FailLevel();
    }
    OnLevelEnd.Raise(playerWin);
}

void GameC::LoadLevel() {
    SLS::Save();
    ShowFade();
}

void GameC::RestartLevel() {
    SLS::Save();
    ShowFade();
}

void GameC::NextLevel() {
    if (SaveLoadData* data = SLS::Data()) {
        // The last level number there is stays the level (it would wrap to a negative one).
        const int level = data->Game.Level.Value();
        if (level < INT_MAX) {
            data->Game.Level.SetValue(level + 1);
        } else {
            engine::Log::Warning("GameC: the saved level is at its limit " + std::to_string(level) + "; it stays");
        }
    }
    SLS::Save();
    ShowFade();
}
