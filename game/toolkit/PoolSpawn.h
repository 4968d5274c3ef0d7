#pragma once
// Copies of templates that a pool may hold, for the spawn paths that make them in play (pickups, loot boxes,
// the launchers' projectiles): taken from the template's pool when the pool manager has one, made as a new copy
// otherwise (a scene without pools, a template left out of the generator's list). Either way the object is
// placed as World::Instantiate places a copy, and World::Destroy ends it: a pooled one goes back to its pool.

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class WorldBase;
}

// Room under `holder` for every copy of the template's pool at once, made where a spawner is made (a weapon's
// launcher, at its grant) rather than at its first spawn in play. Nothing when the template has no pool.
void MakeRoomForCopies(engine::SceneObject& holder, const engine::Component* templateComponent);

// As World::Instantiate(templateObject, parent).
engine::SceneObject* SpawnCopy(engine::WorldBase& world, const engine::SceneObject& templateObject,
                               engine::Transform* parent);
// As World::Instantiate(templateObject, position, rotation, parent).
engine::SceneObject* SpawnCopy(engine::WorldBase& world, const engine::SceneObject& templateObject,
                               engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent);
