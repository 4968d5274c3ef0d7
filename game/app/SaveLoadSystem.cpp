#include "app/SaveLoadSystem.h"

#include <algorithm>
#include <climits>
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

namespace {
// A key beside "Data" for text that cannot be read, dated so that a later one never replaces it.
std::string AsideKey(const std::string& what) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    return what + ".unreadable-" + stamp;
}
}  // namespace

void SaveLoadSystem::Load() {
    const std::string text = engine::Prefs::GetString(DataKey, "");
    data = std::make_unique<SaveLoadData>();
    if (text.empty()) return;
    if (!data->ApplyJson(text)) {
        // Unreadable text: keep it under a dated key so that the next write cannot lose it, and go on with a
        // fresh record.
        const std::string backupKey = AsideKey(DataKey);
        engine::Prefs::SetString(backupKey, text);
        engine::Prefs::Save();
        data = std::make_unique<SaveLoadData>();
        engine::Log::Warning("SaveLoadSystem: the stored save record cannot be read; it is kept under '" + backupKey +
                                 "' and the game starts from a fresh record",
                             this);
        return;
    }
    if (!data->unreadableGarage.empty()) {
        // The garage entries that cannot be read start at rank 0; the next write would drop them, so they are
        // kept aside first.
        const std::string backupKey = AsideKey(std::string(DataKey) + ".Garage");
        engine::Prefs::SetString(backupKey, data->unreadableGarage);
        engine::Prefs::Save();
        engine::Log::Warning("SaveLoadSystem: garage entries of the save record cannot be read; they are kept under '" +
                                 backupKey + "' and those upgrades start at rank 0",
                             this);
        data->unreadableGarage.clear();
    }
    // A reward whose count did not reach the balance (the game was quit or killed while it ran) is paid now.
    if (const int due = data->Game.RewardDue.Value(); due > 0) {
        const long long sum = static_cast<long long>(data->Game.Coins.Value()) + due;
        data->Game.Coins.Load(static_cast<int>(std::min<long long>(sum, INT_MAX)));
        data->Game.RewardDue.Load(0);
        engine::Log::Info("SaveLoadSystem: " + std::to_string(due) +
                              " coins of a reward whose count was cut short are added to the balance",
                          this);
    }
}

void SaveLoadSystem::Save() {
    if (delay > 0) {
        needSave = true;
        return;
    }
    Write();
}

void SaveLoadSystem::ForceSave() { Write(); }

void SaveLoadSystem::KeepStoredLevel() {
    if (!data) return;
    keepLevel_ = true;
    storedLevel_ = data->Game.Level.Value();
}

void SaveLoadSystem::Write() {
    if (!data) return;
    Store();
    // One cooldown at a time: a write during a running cooldown restarts its count.
    if (delay > 0 && !cooldown.running()) cooldown = StartRoutine(Cooldown());
}

void SaveLoadSystem::Store() {
    engine::Prefs::SetString(DataKey, keepLevel_ ? data->ToJson(storedLevel_) : data->ToJson());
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
