/*
 * Both overloads follow the same path: find a pool manager that holds the template, take a copy
 * from it, and otherwise instantiate one in the given world with the same arguments.
 */
#include "toolkit/PoolSpawn.h"

#include "engine/core/WorldBase.h"
#include "toolkit/PoolManager.h"

namespace {
// Null both when no manager exists and when the manager has no pool for this template, so callers
// need one test.
PoolManager* PoolsOf(const engine::SceneObject& templateObject) {
    PoolManager* pools = PoolManager::InstanceIfAny();
    return pools && pools->HasPool(templateObject) ? pools : nullptr;
}
}  // namespace

engine::SceneObject* SpawnCopy(engine::WorldBase& world, const engine::SceneObject& templateObject,
                               engine::Transform* parent) {
    if (PoolManager* pools = PoolsOf(templateObject)) {
        // A null take falls through to Instantiate below.
        if (engine::SceneObject* taken = pools->TakeCopy(templateObject, parent)) return taken;
    }
    return world.Instantiate(templateObject, parent);
}

engine::SceneObject* SpawnCopy(engine::WorldBase& world, const engine::SceneObject& templateObject,
                               engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent) {
    if (PoolManager* pools = PoolsOf(templateObject)) {
        if (engine::SceneObject* taken = pools->TakeCopy(templateObject, position, rotation, parent)) return taken;
    }
    return world.Instantiate(templateObject, position, rotation, parent);
}
