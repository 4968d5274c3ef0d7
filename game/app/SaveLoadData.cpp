#include "app/SaveLoadData.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

using Json = nlohmann::ordered_json;

namespace {
template <class T>
void Put(Json& parent, const char* name, const StoredValue<T>& cell) {
    // The ordered JSON type keeps members in the order they are put, so the calls in ToJson fix
    // the layout of the text.
    parent[name] = Json::object({{"Value", cell.Value()}});
}

// A member whose value has the wrong type, or a number no cell can hold, keeps its default like a missing one,
// with a warning; the rest of the record is read.
void Refuse(const char* name, const Json& v, const char* why) {
    std::string shown = v.is_structured() ? std::string(v.type_name()) : v.dump();
    if (shown.size() > 48) shown = shown.substr(0, 48) + "...";
    engine::Log::Warning(std::string("SaveLoadData: ") + name + " holds " + shown + ", " + why + "; keeping its default");
}
const Json* ValueOf(const Json& parent, const char* name) {
    auto it = parent.find(name);
    if (it == parent.end()) return nullptr;
    if (!it->is_object()) {
        Refuse(name, *it, "not {\"Value\": ...}");
        return nullptr;
    }
    auto v = it->find("Value");
    return v == it->end() ? nullptr : &*v;
}
void Take(const Json& parent, const char* name, StoredValue<int>& cell) {
    const Json* v = ValueOf(parent, name);
    if (!v) return;
    if (!v->is_number_integer()) return Refuse(name, *v, "not a whole number");
    if (v->is_number_unsigned() ? v->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)
                                : (v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX)) {
        return Refuse(name, *v, "out of the range of a whole-number cell");
    }
    cell.Load(v->get<int>());
}
// A cell with a range of meanings (a percentage, a choice among a few) refuses a number outside it.
void Take(const Json& parent, const char* name, StoredValue<int>& cell, int lowest, int highest) {
    const int before = cell.Value();
    Take(parent, name, cell);
    if (cell.Value() >= lowest && cell.Value() <= highest) return;
    const Json* v = ValueOf(parent, name);
    cell.Load(before);
    if (v) Refuse(name, *v, ("outside " + std::to_string(lowest) + " to " + std::to_string(highest)).c_str());
}
void Take(const Json& parent, const char* name, StoredValue<std::string>& cell) {
    const Json* v = ValueOf(parent, name);
    if (!v) return;
    // A language code is a few letters; anything else is not one the game wrote.
    if (!v->is_string() || v->get<std::string>().size() > 16) return Refuse(name, *v, "not a language code");
    cell.Load(v->get<std::string>());
}
void Take(const Json& parent, const char* name, StoredValue<bool>& cell) {
    const Json* v = ValueOf(parent, name);
    if (!v) return;
    if (!v->is_boolean()) return Refuse(name, *v, "not true or false");
    cell.Load(v->get<bool>());
}
}  // namespace

namespace {
// A garage rank must be a whole number from 0 up to what a cell holds.
bool ReadRank(const Json& entry, int& rank) {
    if (!entry.is_object()) return false;
    auto v = entry.find("Value");
    if (v == entry.end() || !v->is_number_integer()) return false;
    if (v->is_number_unsigned()) {
        if (v->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) return false;
    } else if (v->get<long long>() < 0 || v->get<long long>() > INT_MAX) {
        return false;
    }
    rank = v->get<int>();
    return true;
}

// Reads the garage's ranks; what cannot be read goes to `unreadable` (an object of the entries, or the whole
// garage value when it is not an object of ranks).
void TakeGarage(const Json& garage, GarageData& into, std::string& unreadable) {
    auto ranks = garage.is_object() ? garage.find("Ranks") : garage.end();
    if (!garage.is_object() || (ranks != garage.end() && !ranks->is_object())) {
        unreadable = garage.dump();
        return;
    }
    if (ranks == garage.end()) return;
    Json bad = Json::object();
    for (auto it = ranks->begin(); it != ranks->end(); ++it) {
        int rank = 0;
        if (ReadRank(it.value(), rank)) {
            into.Ranks[it.key()].Load(rank);
        } else {
            bad[it.key()] = it.value();
        }
    }
    if (!bad.empty()) unreadable = bad.dump();
}
}  // namespace

int GarageData::Rank(const std::string& id) const {
    auto it = Ranks.find(id);
    return it == Ranks.end() ? 0 : it->second.Value();
}


std::string SaveLoadData::ToJson() const { return ToJson(Game.Level.Value()); }

std::string SaveLoadData::ToJson(int storedLevel) const {
    Json game = Json::object();
    game["Level"] = Json::object({{"Value", storedLevel}});
    Put(game, "Coins", Game.Coins);
    Put(game, "BestTime", Game.BestTime);
    Put(game, "Move", Game.Move);
    Put(game, "Item", Game.Item);
    if (Game.RewardDue.Value() != 0) Put(game, "RewardDue", Game.RewardDue);
    Json settings = Json::object();
    Put(settings, "SoundEnabled", Settings.SoundEnabled);
    Put(settings, "VibrationEnabled", Settings.VibrationEnabled);
    Put(settings, "CameraShakeEnabled", Settings.CameraShakeEnabled);
    if (Settings.MusicVolume.Value() != 100) Put(settings, "MusicVolume", Settings.MusicVolume);
    if (Settings.EffectsVolume.Value() != 100) Put(settings, "EffectsVolume", Settings.EffectsVolume);
    if (Settings.ReducedMotion.Value()) Put(settings, "ReducedMotion", Settings.ReducedMotion);
    if (Settings.DamageNumbers.Value() != 0) Put(settings, "DamageNumbers", Settings.DamageNumbers);
    if (!Settings.Language.Value().empty()) Put(settings, "Language", Settings.Language);
    Json root = Json::object();
    root["Game"] = game;
    root["Settings"] = settings;
    if (!Garage.Ranks.empty()) {
        Json ranks = Json::object();
        for (const auto& [id, cell] : Garage.Ranks) Put(ranks, id.c_str(), cell);
        root["Garage"] = Json::object({{"Ranks", ranks}});
    }
    return root.dump();
}

bool SaveLoadData::ApplyJson(const std::string& text) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    if (auto g = root.find("Game"); g != root.end() && g->is_object()) {
        Take(*g, "Level", Game.Level);
        Take(*g, "Coins", Game.Coins);
        Take(*g, "BestTime", Game.BestTime);
        Take(*g, "Move", Game.Move);
        Take(*g, "Item", Game.Item);
        Take(*g, "RewardDue", Game.RewardDue);
        if (Game.RewardDue.Value() < 0) {
            Refuse("RewardDue", Json(Game.RewardDue.Value()), "below 0");
            Game.RewardDue.Load(0);
        }
    }
    if (auto s = root.find("Settings"); s != root.end() && s->is_object()) {
        Take(*s, "SoundEnabled", Settings.SoundEnabled);
        Take(*s, "VibrationEnabled", Settings.VibrationEnabled);
        Take(*s, "CameraShakeEnabled", Settings.CameraShakeEnabled);
        Take(*s, "MusicVolume", Settings.MusicVolume, 0, 100);
        Take(*s, "EffectsVolume", Settings.EffectsVolume, 0, 100);
        Take(*s, "ReducedMotion", Settings.ReducedMotion);
        Take(*s, "DamageNumbers", Settings.DamageNumbers, 0, kDamageNumbersModes - 1);
        Take(*s, "Language", Settings.Language);
    }
    unreadableGarage.clear();
    if (auto garage = root.find("Garage"); garage != root.end()) TakeGarage(*garage, Garage, unreadableGarage);
    return true;
}
