#include "engine/core/JsonFile.h"
#include "engine/physics/LayerCollisionMatrix.h"

#include <nlohmann/json.hpp>

namespace engine {

LayerCollisionMatrix::LayerCollisionMatrix() { masks_.fill(0xFFFFFFFFu); }

void LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        // For layers 3 and 5 this clears bit 5 of mask 3, and the next line clears bit 3 of mask
        // 5.
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
}

bool LayerCollisionMatrix::Ignored(int a, int b) const {
    // An invalid layer meets nothing, in agreement with the empty mask from MaskOf.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return ((masks_[a] >> b) & 1u) == 0;
}

LayerMask LayerCollisionMatrix::MaskOf(int layer) const {
    if (layer < 0 || layer >= 32) return LayerMask::Nothing();
    return LayerMask{masks_[layer]};
}

bool LayerCollisionMatrix::IgnorePairs(const nlohmann::json& pairs, const LayerTable& table, std::string& error) {
    if (!pairs.is_array()) {
        error = "ignoreLayerCollisions: expected a list of [layer, layer] pairs";
        return false;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const nlohmann::json& entry = pairs[i];
        const std::string place = "ignoreLayerCollisions[" + std::to_string(i) + "]";
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            error = place + ": expected two layer names";
            return false;
        }
        const int a = table.NameToLayer(entry[0].get<std::string>());
        const int b = table.NameToLayer(entry[1].get<std::string>());
        if (a < 0 || b < 0) {
            error = place + ": unknown layer '" + ShortText((a < 0 ? entry[0] : entry[1]).get<std::string>()) + "'";
            return false;
        }
        Ignore(a, b);
    }
    return true;
}

}  // namespace engine
