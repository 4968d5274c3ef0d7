#pragma once
// The tyre trails of one wheel: a line test below the wheel decides whether it rolls on a road, and the road and
// off-road trails emit per unit travelled at the matching rates.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class TrailC : public engine::Component {
    ENGINE_COMPONENT(TrailC)
public:
    engine::Ref<engine::SceneObject> LinePoint_0;    // start of the ground test line
    engine::Ref<engine::SceneObject> LinePoint_1;    // end of the ground test line
    engine::LayerMask layerMask;                     // the road layers
    engine::Ref<engine::ParticleSystem> RoadTrail;     // marks left on the road
    engine::Ref<engine::ParticleSystem> OffRoadTrail;  // dust and dirt off the road
    engine::ParticleEmission* RoadEmission = nullptr;     // RoadTrail's emission settings, from the first frame
    engine::ParticleEmission* OffRoadEmission = nullptr;  // OffRoadTrail's emission settings, from the first frame
    engine::Vector2Int roadEmissionRate{0};     // x: road-trail rate off the road, y: on the road
    engine::Vector2Int offRoadEmissionRate{0};  // x: off-road-trail rate on the road, y: off the road

    void Describe(engine::Fields& f) override;

    // Tests the line against the road layers and sets both trails' rates over distance; called every frame by
    // the effect controller.
    void RayCast();

protected:
    void Start() override;
};
