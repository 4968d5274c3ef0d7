#include "Korvane/Analytics/PlaytimeAnalytics.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefs.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/runtime/World.h"

namespace Korvane::Analytics {

ENGINE_REGISTER_COMPONENT(PlaytimeAnalytics)

void PlaytimeAnalytics::Initialize() {
    if (GetPlaytime() > BenchmarkTimeInSeconds) return;
    engine::World& world = engine::World::Current();
    // The first loaded scene is the one that stays for the whole run (the root scene), so the counter survives
    // level loads there.
    engine::Scene* keep = world.scenes.sceneCount() > 0 ? world.scenes.GetSceneAt(0) : nullptr;
    engine::SceneObject* object = world.CreateObject("PlaytimeAnalytics", keep);
    object->AddComponent<PlaytimeAnalytics>();
}

int PlaytimeAnalytics::GetPlaytime() { return engine::Prefs::GetInt(PlaytimeKey, 0); }

void PlaytimeAnalytics::SavePlaytime(int newTime) {
    engine::Prefs::SetInt(PlaytimeKey, newTime);
    engine::Prefs::SaveInBackground();
}

void PlaytimeAnalytics::Start() { StartRoutine(CountPlaytime()); }

engine::Routine PlaytimeAnalytics::CountPlaytime() {
    int t = GetPlaytime();
    while (t <= BenchmarkTimeInSeconds) {
        // Real time: pauses (time scale 0) are play time too.
        co_await engine::WaitRealSeconds(1.0f);
        ++t;
        SavePlaytime(t);
        if (t % SecondsInMinute == 0) engine::AnalyticsSdk::AddDesignEvent("Playtime:" + std::to_string(t / SecondsInMinute));
    }
}

}  // namespace Korvane::Analytics
