#include "app/SaveLoadData.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
template <class T>
void Put(Json& parent, const char* name, const StoredValue<T>& cell) {
    parent[name] = Json::object({{"Value", cell.Value()}});
}

// A member whose value has the wrong type keeps its default, like a missing one.
void Take(const Json& parent, const char* name, StoredValue<int>& cell) {
    auto it = parent.find(name);
    if (it == parent.end() || !it->is_object()) return;
    auto v = it->find("Value");
    if (v != it->end() && v->is_number_integer()) cell.Load(v->get<int>());
}
void Take(const Json& parent, const char* name, StoredValue<bool>& cell) {
    auto it = parent.find(name);
    if (it == parent.end() || !it->is_object()) return;
    auto v = it->find("Value");
    if (v != it->end() && v->is_boolean()) cell.Load(v->get<bool>());
}
}  // namespace

std::string SaveLoadData::ToJson() const {
    Json game = Json::object();
    Put(game, "Level", Game.Level);
    Put(game, "Coins", Game.Coins);
    Put(game, "BestTime", Game.BestTime);
    Put(game, "Move", Game.Move);
    Put(game, "Item", Game.Item);
    Json settings = Json::object();
    Put(settings, "SoundEnabled", Settings.SoundEnabled);
    Put(settings, "VibrationEnabled", Settings.VibrationEnabled);
    Json root = Json::object();
    root["Game"] = game;
    root["Settings"] = settings;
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
    }
    if (auto s = root.find("Settings"); s != root.end() && s->is_object()) {
        Take(*s, "SoundEnabled", Settings.SoundEnabled);
        Take(*s, "VibrationEnabled", Settings.VibrationEnabled);
    }
    return true;
}
