#include "DataCheck.h"

#include <memory>
#include <vector>

#include "DataWarnings.h"
#include "app/GameC.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/runtime/World.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"
#include "weapons/WeaponTemplateCheck.h"

namespace {

// A weapon of the game root's template table or of a level's registry must drive its kind with every part it
// names. The fault is told against the template's file, or the scene's when the weapon is placed there.
bool CheckWeapon(engine::World& world, const std::string& sceneFile, const Weapon* weapon, std::string& error) {
    if (!weapon) return true;
    WeaponCheckError fault;
    if (CheckWeaponObject(weapon->gameObject(), fault)) return true;
    const engine::SceneObject& root = weapon->gameObject();
    const std::string templateName = world.templates.NameOf(&root);
    const std::string file = templateName.empty() ? sceneFile : "templates/" + templateName + ".json";
    const std::string place = templateName.empty() ? root.Path() + fault.place.substr(root.name.size()) : fault.place;
    error = engine::LoadError{file, place, fault.reason}.ToString();
    return false;
}

bool CheckWeapons(engine::World& world, const std::string& sceneFile,
                  const std::vector<std::unique_ptr<engine::SceneObject>>& roots, std::string& error) {
    for (const auto& root : roots) {
        std::vector<GameC*> games;
        root->GetComponentsInChildren<GameC>(games, true);
        for (const GameC* game : games) {
            for (const auto& w : game->weapons) {
                if (!CheckWeapon(world, sceneFile, w.Get(), error)) return false;
            }
            WeaponCheckError missing;
            if (!CheckWeaponKinds(*game, missing)) {
                error = engine::LoadError{sceneFile, missing.place, missing.reason}.ToString();
                return false;
            }
        }
        std::vector<WeaponC*> registries;
        root->GetComponentsInChildren<WeaponC>(registries, true);
        for (const WeaponC* registry : registries) {
            for (const auto& w : registry->currentWeapons) {
                if (!CheckWeapon(world, sceneFile, w.Get(), error)) return false;
            }
        }
    }
    return true;
}

}  // namespace

bool ValidateData(engine::World& world, std::string& error) {
    // The engine falls back to its defaults on a broken physics.json; the game refuses it.
    if (!engine::CheckPhysicsSettings(world.options().assetsDir, world.layers, error)) return false;
    if (world.scenes.sceneCountInBuildSettings() < 2) {
        error = world.options().assetsDir + "/build.json: /scenes: lists only the root scene; the game needs a level";
        return false;
    }
    std::vector<std::string> toldTemplates, warnings;
    for (int i = 0; i < world.scenes.sceneCountInBuildSettings(); ++i) {
        std::vector<std::unique_ptr<engine::SceneObject>> roots;
        engine::LoadError e;
        const std::string& file = world.scenes.buildList()[static_cast<size_t>(i)];
        if (!engine::SceneLoader::LoadFile(world, file, false, roots, e)) {
            error = e.ToString();
            return false;
        }
        if (!CheckWeapons(world, file, roots, error)) return false;
        FindDataWarnings(world, file, roots, toldTemplates, warnings);
    }
    for (const std::string& w : warnings) engine::Log::Warning(w);
    return true;
}
