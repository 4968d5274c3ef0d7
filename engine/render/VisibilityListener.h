#pragma once
// What a component implements to hear that a renderer on its object started or stopped being seen by a
// camera: derive from it beside Component (or a component type); see Renderer.h for when it is computed.

namespace engine {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

}  // namespace engine
