#pragma once
// Internal operations on scene objects shared by the core's own files.

#include "engine/core/SceneObject.h"

namespace engine {

class SceneObjectAccess {
public:
    // Sets scene (and world) for `object` and everything below it.
    static void SetSceneRecursive(SceneObject& object, Scene* scene);
    // Recomputes activeInHierarchy below `object` after a move or flag change and tells the world.
    static void RefreshActivation(SceneObject& object);
    static void SetWorldRecursive(SceneObject& object, WorldBase* world);
    static std::vector<std::unique_ptr<SceneObject>>& Children(SceneObject& o) { return o.children_; }
    static std::vector<std::unique_ptr<Component>>& Components(SceneObject& o) { return o.components_; }
    static void SetParentPointer(SceneObject& o, SceneObject* p) { o.parent_ = p; }
    static void SetActiveFlag(SceneObject& o, bool a) { o.activeSelf_ = a; }
    static void SetOwner(Component& c, SceneObject& o);
    static void ComputeHierarchyFlags(SceneObject& o, bool parentActive);
};

}  // namespace engine
