#pragma once
// Lays a piece of the world out anew when it is carried ahead of the car: when its object jumps (an edge trigger
// moved it) by at least `jumpDistance` within a frame, every broken piece of scenery beneath it is restored, so
// a city that wraps around the car keeps meeting it with intact props.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class DestractableEnv;

class ChunkRenewal : public engine::Component {
    ENGINE_COMPONENT(ChunkRenewal)
public:
    float jumpDistance = 10;  // a move this long within one frame is a carry, not a drift

    void Describe(engine::Fields& f) override;

    // Restores every broken piece of scenery beneath this object.
    void Renew();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::Ref<DestractableEnv>> scenery;
    engine::Vector3 lastPosition{0};
};
