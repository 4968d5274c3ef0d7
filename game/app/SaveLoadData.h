#pragma once
// The save record: the game part and the settings, each leaf a StoredValue cell.
//
// Stored under the preferences key "Data" as compact JSON with public members in declaration order, every cell
// as {"Value": ...}. A fresh record reads:
// {"Game":{"Level":{"Value":1},"Coins":{"Value":0},"BestTime":{"Value":0},"Move":{"Value":false},
//  "Item":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true},
//  "CameraShakeEnabled":{"Value":true}}}
//
// Additions are written only once they hold something other than their default, so a record without them reads
// and writes as before: `Game.RewardDue` (coins a run has earned that have not reached the balance yet),
// `Garage.Ranks` (the garage's bought ranks by upgrade id: "Garage":{"Ranks":{"health":{"Value":2}}}) and the
// player's settings after the switches (`MusicVolume`, `EffectsVolume`, `ReducedMotion`, `DamageNumbers`,
// `Language`).

#include <map>
#include <string>

#include "app/StoredValue.h"

class GameData {
public:
    StoredValue<int> Level{1};       // the level number, from 1
    StoredValue<int> Coins{0};       // coin balance
    StoredValue<int> BestTime{0};    // best session time, whole seconds
    StoredValue<bool> Move{false};   // the movement tutorial is done
    StoredValue<bool> Item{false};   // the weapon tutorial is done
    // Coins a run has earned and shown that have not reached `Coins` yet (the count on the session-end screen
    // was still running). Added to the balance when the record is read, so a quit or a killed process loses none.
    StoredValue<int> RewardDue{0};
};

// The garage's bought ranks, by upgrade id. Ids the garage's data no longer lists are kept as they were read.
class GarageData {
public:
    std::map<std::string, StoredValue<int>> Ranks;

    // The bought rank of `id`, 0 when none.
    int Rank(const std::string& id) const;
    // Sets the rank of `id` (a write request and its change event, as every cell). Inline, so that a reader of
    // the record alone (the fuzz targets) needs no save system.
    void SetRank(const std::string& id, int rank) { Ranks[id].SetValue(rank); }
};

class SettingsData {
public:
    StoredValue<bool> SoundEnabled{true};
    StoredValue<bool> VibrationEnabled{true};
    StoredValue<bool> CameraShakeEnabled{true};  // the camera's small shake on a hit (off for reduced motion)
    StoredValue<int> MusicVolume{100};           // the player's music level, percent of the designed gain
    StoredValue<int> EffectsVolume{100};         // the player's effects level, percent of the designed gain
    StoredValue<bool> ReducedMotion{false};      // no camera shake, softer hit flashes, no screen-wide flashes
    StoredValue<int> DamageNumbers{0};           // which hits show a number: a DamageNumbersMode
    StoredValue<std::string> Language{""};       // the strings' language ("en", "zh"); empty: the desktop's
};

// Which hits show a floating number.
enum class DamageNumbersMode : int { All = 0, BigHits = 1, Off = 2 };
inline constexpr int kDamageNumbersModes = 3;

class SaveLoadData {
public:
    GameData Game;
    SettingsData Settings;
    GarageData Garage;
    // The garage entries of the last text applied that could not be read, as JSON text (empty when none): the
    // save system keeps them aside; the rest of the record is read.
    std::string unreadableGarage;

    // The stored text of this record.
    std::string ToJson() const;
    // The same text with `storedLevel` written as the level (the level in play stays as it is).
    std::string ToJson(int storedLevel) const;
    // Applies the values of a stored text onto this record (defaults stay for missing members, unknown members
    // are ignored, raising no events). False when the text is not a JSON object.
    bool ApplyJson(const std::string& text);
};
