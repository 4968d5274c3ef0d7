#include "engine/physics/BroadphaseSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

bool ReadBroadphaseGrids(const nlohmann::json& grids, const LayerTable& table, std::array<float, 32>& cells,
                         std::string& error) {
    if (!grids.is_object()) {
        error = "broadphaseGrids: expected an object of layer names and cell widths";
        return false;
    }
    std::array<float, 32> read{};
    for (const auto& [name, width] : grids.items()) {
        const std::string place = "broadphaseGrids/" + name;
        const int layer = table.NameToLayer(name);
        if (layer < 0) {
            error = place + ": unknown layer '" + name + "'";
            return false;
        }
        if (!width.is_number() || !(width.get<double>() > 0) || !std::isfinite(width.get<double>())) {
            error = place + ": expected a cell width above 0";
            return false;
        }
        read[layer] = width.get<float>();
    }
    cells = read;
    return true;
}

}  // namespace engine
