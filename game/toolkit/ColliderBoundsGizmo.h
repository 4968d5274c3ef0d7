#pragma once
// An editor aid: takes the collider of its object once, so that an editor can draw its bounds as a cyan wire box.
// The game never draws it.

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"

class ColliderBoundsGizmo : public engine::Component {
    ENGINE_COMPONENT(ColliderBoundsGizmo)
public:
    engine::Ref<engine::Collider> objCollider;
    bool isGet = false;  // the collider was taken

    void Describe(engine::Fields& f) override;

    // Editor hook, when the component's values change: takes the object's collider if none was taken yet.
    void OnValidate();
};
