#pragma once
// Data of a ground chunk: its box colliders and the layer they are on. Its contacts have no effect.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class ChunkLogic : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(ChunkLogic)
public:
    std::vector<engine::Ref<engine::BoxCollider>> colliders;  // the chunk's boxes
    engine::LayerMask collisionLayer;                         // their layer

    void Describe(engine::Fields& f) override { f("colliders", colliders)("collisionLayer", collisionLayer); }

    // Contacts with the chunk change nothing.
    void OnTriggerEnter(engine::Collider& other) override { (void)other; }
};
