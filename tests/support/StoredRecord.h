#pragma once
// Puts a save record where the game finds it at its next start, as a previous session would have left it.

#include <string>

#include "engine/core/Prefs.h"

inline void StoreRecord(const std::string& saveDir, const std::string& record) {
    engine::PrefsStore p;
    p.Open(saveDir);
    p.SetString("Data", record);
    p.Save();
}
