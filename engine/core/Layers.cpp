/*
 * Maps up to 32 layer names to indices and to bits of a mask. A table starts with built-in names,
 * which a successful Load replaces as a whole. The static Layers functions forward to the table of
 * the current world, so their answers depend on which world that is.
 */
#include "engine/core/Layers.h"

#include "engine/core/JsonFile.h"
#include "engine/core/WorldBase.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "IgnoreRaycast";
    names_[5] = "UI";
}

bool LayerTable::Load(const std::string& file, std::string& error) {
    nlohmann::json j;
    LoadError e;
    if (!ReadJsonFile(file, j, e)) {
        error = e.ToString();
        return false;
    }
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].size() > 32) {
        error = file + ": /layers: expected a list of at most 32 layer names";
        return false;
    }
    // Filled aside and assigned only at the end, so a failed load keeps the old names. Slots past
    // the end of the list become empty: a list of three also clears "UI" at 5.
    std::array<std::string, 32> names;
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        const auto& n = j["layers"][i];
        if (!n.is_string()) {
            error = file + ": /layers/" + std::to_string(i) + ": expected a string";
            return false;
        }
        names[i] = n.get<std::string>();
    }
    names_ = names;
    return true;
}

int LayerTable::NameToLayer(const std::string& name) const {
    // Unused slots hold empty names, so an empty search would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (names_[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names_[static_cast<size_t>(layer)] : none;
}

uint32_t LayerTable::GetMask(const std::vector<std::string>& names) const {
    uint32_t mask = 0;
    for (const std::string& n : names) {
        const int layer = NameToLayer(n);
        // Unknown names add no bit. {"Default", "UI"} under the built-in names gives bits 0 and 5,
        // a mask of 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

int Layers::NameToLayer(const std::string& name) { return WorldBase::Current().layers.NameToLayer(name); }
const std::string& Layers::LayerToName(int layer) { return WorldBase::Current().layers.LayerToName(layer); }
uint32_t Layers::GetMask(const std::vector<std::string>& names) {
    return WorldBase::Current().layers.GetMask(names);
}

}  // namespace engine
