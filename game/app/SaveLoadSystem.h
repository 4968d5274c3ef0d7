#pragma once
// Owns the save record: reads it from the preferences store when created, writes it back as one JSON text under
// "Data" on every change (throttled by `saveDelay` seconds of scaled time) and whenever a write is forced.

#include <memory>
#include <string>

#include "app/MonoSingleton.h"
#include "app/SaveLoadData.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

class SaveLoadSystem : public MonoSingleton<SaveLoadSystem> {
    ENGINE_COMPONENT(SaveLoadSystem)
public:
    static constexpr const char* DataKey = "Data";
    float saveDelay = 0;   // write throttle in seconds; 0 switches it off
    float delay = 0;       // what remains of the running cooldown
    bool needSave = false; // a write was asked for during the cooldown

    void Describe(engine::Fields& f) override { f("saveDelay", saveDelay); }

    SaveLoadData* Data() const { return data.get(); }
    // A throttled write request.
    void Save();
    // An immediate write.
    void ForceSave();
    // From now on the record is written with the level it holds now, whatever level is played (a level chosen
    // on the command line is played without touching the player's progress).
    void KeepStoredLevel();

protected:
    void Awake() override;

private:
    void Load();
    void Write();
    void Store();
    engine::Routine Cooldown();

    std::unique_ptr<SaveLoadData> data;
    bool keepLevel_ = false;
    int storedLevel_ = 1;
    engine::RoutineHandle cooldown;
};
