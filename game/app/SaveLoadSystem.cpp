#include "app/SaveLoadSystem.h"

#include <ctime>

#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(SaveLoadSystem)

void RequestSave() {
    if (SaveLoadSystem* s = SaveLoadSystem::Instance()) s->Save();
}

SaveLoadData* SLS::Data() {
    SaveLoadSystem* s = SaveLoadSystem::Instance();
    return s ? s->Data() : nullptr;
}

void SLS::Save() {
    if (SaveLoadSystem* s = SaveLoadSystem::Instance()) s->ForceSave();
}

void SaveLoadSystem::Awake() {
    MonoSingleton::Awake();
    Load();
}

void SaveLoadSystem::Load() {
    const std::string text = engine::Prefs::GetString(DataKey, "");
    data = std::make_unique<SaveLoadData>();
    if (text.empty()) return;
    if (data->ApplyJson(text)) return;
    // Unreadable text: keep it under a dated key so that the next write cannot lose it, and go on with a fresh
    // record.
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string backupKey = std::string(DataKey) + ".unreadable-" + stamp;
    engine::Prefs::SetString(backupKey, text);
    engine::Prefs::Save();
    data = std::make_unique<SaveLoadData>();
    engine::Log::Warning("SaveLoadSystem: the stored save record cannot be read; it is kept under '" + backupKey +
                             "' and the game starts from a fresh record",
                         this);
}

void SaveLoadSystem::Save() {
    if (delay > 0) {
        needSave = true;
        return;
    }
    Write();
}

void SaveLoadSystem::ForceSave() { Write(); }

void SaveLoadSystem::Write() {
    if (!data) return;
    Store();
    // One cooldown at a time: a write during a running cooldown restarts its count.
    if (delay > 0 && !cooldown.running()) cooldown = StartRoutine(Cooldown());
}

void SaveLoadSystem::Store() {
    engine::Prefs::SetString(DataKey, data->ToJson());
    // The writer thread writes it (atomically, with its fsync) off the frame; the store flushes it at exit.
    engine::Prefs::SaveInBackground();
    needSave = false;
    delay = saveDelay;
}

engine::Routine SaveLoadSystem::Cooldown() {
    for (;;) {
        while (delay > 0) {
            co_await engine::NextFrame();
            delay -= engine::Time::deltaTime();
        }
        delay = 0;
        if (!needSave || !data) co_return;
        Store();  // the writes gathered during the cooldown, and a new cooldown after them
    }
}
