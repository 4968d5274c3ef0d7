/*
 * Owns the materials of a world and hands out raw pointers to them, from files, inline JSON or
 * code. Get and GetInline look in their maps first and store only a material that was read without
 * error, so a failed name is read from disk again on the next call.
 */
#include "engine/render/MaterialStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {

Material* MaterialStore::Get(const std::string& name, std::string& error) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
    const std::string path = assetsDir_ + "/" + name + ".json";
    Json data;
    LoadError loadError;
    if (!ReadJsonFile(path, data, loadError)) {
        error = "material '" + name + "': " + loadError.ToString();
        return nullptr;
    }
    auto material = std::make_unique<Material>();
    if (!data.is_object() || !ReadMaterial(*material, data, error)) {
        // ReadMaterial is not called for a non-object, so the message has to be set here.
        if (!data.is_object()) error = "expected an object of material keys";
        error = path + ": " + error;
        return nullptr;
    }
    material->name = name;
    return Add(name, std::move(material));
}

Material* MaterialStore::GetInline(const Json& definition, std::string& error) {
    const std::string key = definition.dump();
    if (auto it = inline_.find(key); it != inline_.end()) return it->second.get();
    auto material = std::make_unique<Material>();
    if (!ReadMaterial(*material, definition, error)) return nullptr;
    Material* m = material.get();
    inline_.emplace(key, std::move(material));
    return m;
}

Material* MaterialStore::Add(const std::string& name, std::unique_ptr<Material> material) {
    // A taken name leaves the map unchanged and the passed material is destroyed, so callers must
    // go on with the returned pointer.
    auto [it, added] = byName_.emplace(name, std::move(material));
    if (added) it->second->name = name;
    return it->second.get();
}

Material& MaterialStore::defaultMaterial() {
    if (!default_) default_ = std::make_unique<Material>();
    return *default_;
}

}  // namespace engine
