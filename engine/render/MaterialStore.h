#pragma once
// The shared materials of one world: loaded from assets/materials/<name>.json on first use and kept for the
// life of the world. Inline materials from scene data live here too, one per distinct definition.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialStore {
public:
    explicit MaterialStore(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // The shared material "materials/name" (path below the assets folder, without ".json"), loading it on first
    // use; nullptr with `error` when the file is missing or malformed.
    Material* Get(const std::string& name, std::string& error);
    // The material for an inline definition (a JSON object of material keys); nullptr with `error` on bad keys.
    Material* GetInline(const Json& definition, std::string& error);
    // Adds a material built in code under `name` (replacing none: an existing name is kept and returned).
    Material* Add(const std::string& name, std::unique_ptr<Material> material);
    // The white lit material drawn when a renderer names none.
    Material& defaultMaterial();
    int count() const { return static_cast<int>(byName_.size() + inline_.size()); }

private:
    std::string assetsDir_;
    std::map<std::string, std::unique_ptr<Material>> byName_;
    std::map<std::string, std::unique_ptr<Material>> inline_;  // keyed by the definition's compact text
    std::unique_ptr<Material> default_;
};

// Reads material keys from a JSON object into `material`; false with `error` on an unknown key or bad value.
bool ReadMaterial(Material& material, const Json& definition, std::string& error);

}  // namespace engine
