#include "toolkit/PoolSpawn.h"

#include "engine/core/Scene.h"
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

void MakeRoomForCopies(engine::SceneObject& holder, const engine::Component* templateComponent) {
    if (!templateComponent) return;
    const engine::SceneObject& templateObject = templateComponent->gameObject();
    PoolManager* pools = PoolsOf(templateObject);
    if (!pools) return;
    pools->MakeRoomUnder(holder, templateObject);
    // The copies leave for the scene's root once placed: room there too.
    if (engine::Scene* scene = holder.scene()) {
        const size_t wanted = static_cast<size_t>(scene->rootCount()) + pools->PoolSize(templateObject);
        if (scene->rootObjects().capacity() < wanted) scene->ReserveRoots(2 * wanted);
    }
}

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
