#pragma once
// A system that mirrors transforms (culling, physics) may ask to hear when the world placement of a transform it
// holds may have changed, instead of polling change stamps every frame. It registers once with the world
// (WorldBase::AddTransformWatcher, which gives it a bit) and sets that bit on the transforms it watches
// (Transform::SetWatched). A move of a watched transform or of one of its ancestors, or a layer change of its
// object (SceneObject::SetLayer), calls OnTransformMoved at once, in the middle of game code: a watcher only
// notes the transform there and acts in its own slot of the frame.
//
// A move reaches a watched descendant only while that descendant's world matrix is clean (a dirty one heard
// already), so a watcher reads the world matrix (localToWorldMatrix) when it sets the bit and when it acts.

namespace engine {

class Transform;

class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void OnTransformMoved(Transform& transform) = 0;
};

}  // namespace engine
