#pragma once
// The save record: the game part and the settings, each leaf a StoredValue cell.
//
// Stored under the preferences key "Data" as compact JSON with public members in declaration order, every cell
// as {"Value": ...}. A fresh record reads:
// {"Game":{"Level":{"Value":1},"Coins":{"Value":0},"BestTime":{"Value":0},"Move":{"Value":false},
//  "Item":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true},
//  "CameraShakeEnabled":{"Value":true}}}

#include <string>

#include "app/StoredValue.h"

class GameData {
public:
    StoredValue<int> Level{1};       // the level number, from 1
    StoredValue<int> Coins{0};       // coin balance
    StoredValue<int> BestTime{0};    // best session time, whole seconds
    StoredValue<bool> Move{false};   // the movement tutorial is done
    StoredValue<bool> Item{false};   // the weapon tutorial is done
};

class SettingsData {
public:
    StoredValue<bool> SoundEnabled{true};
    StoredValue<bool> VibrationEnabled{true};
    StoredValue<bool> CameraShakeEnabled{true};  // the camera's small shake on a hit (off for reduced motion)
};

class SaveLoadData {
public:
    GameData Game;
    SettingsData Settings;

    // The stored text of this record.
    std::string ToJson() const;
    // Applies the values of a stored text onto this record (defaults stay for missing members, unknown members
    // are ignored, raising no events). False when the text is not a JSON object.
    bool ApplyJson(const std::string& text);
};
