#pragma once
// Text dump of a scene: the object tree with every described field of every component (developer tool and
// --dump-scene). References print as {"ref": "Path"}, {"template": "name"} or null.

#include <ostream>

namespace engine {

class Scene;
class SceneObject;
class WorldBase;

void DumpScene(WorldBase& world, const Scene& scene, std::ostream& out);
void DumpObject(WorldBase& world, const SceneObject& object, std::ostream& out, int depth = 0);

}  // namespace engine
