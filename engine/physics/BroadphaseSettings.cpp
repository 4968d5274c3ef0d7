#include "engine/core/JsonFile.h"
#include "engine/physics/BroadphaseSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr double kMinGridCell = 0.01;
constexpr double kMaxGridCell = 1e6;
}  // namespace

bool ReadPairRoom(const nlohmann::json& room, int& pairs, std::string& error) {
    if (!room.is_number_integer() || room.get<double>() < 0 || room.get<double>() > kMaxPairRoom) {
        error = "pairRoom: " + JsonExcerpt(room) + " is not a whole number from 0 to " + std::to_string(kMaxPairRoom);
        return false;
    }
    pairs = room.get<int>();
    return true;
}

bool ReadBroadphaseGrids(const nlohmann::json& grids, const LayerTable& table, std::array<float, 32>& cells,
                         std::string& error) {
    if (!grids.is_object()) {
        error = "broadphaseGrids: expected an object of layer names and cell widths";
        return false;
    }
    std::array<float, 32> read{};
    for (const auto& [name, width] : grids.items()) {
        const std::string place = "broadphaseGrids/" + ShortText(name);
        const int layer = table.NameToLayer(name);
        if (layer < 0) {
            error = place + ": unknown layer '" + ShortText(name) + "'";
            return false;
        }
        // Held to a width a float and the grid's cell arithmetic take exactly (the cast of 1e300 would be undefined).
        if (!width.is_number() || !(width.get<double>() >= kMinGridCell && width.get<double>() <= kMaxGridCell)) {
            error = place + ": expected a cell width from 0.01 to 1000000";
            return false;
        }
        read[layer] = width.get<float>();
    }
    cells = read;
    return true;
}

}  // namespace engine
