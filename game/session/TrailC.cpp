/*
 * Each RayCast call tests a line between two scene points and writes one of two configured rates
 * into each trail's emission. Start caches the pointers to those emission settings, so until it
 * has run the calls change nothing.
 */
#include "session/TrailC.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_COMPONENT(TrailC)

void TrailC::Describe(engine::Fields& f) {
    f("LinePoint_0", LinePoint_0)("LinePoint_1", LinePoint_1)("layerMask", layerMask);
    f("RoadTrail", RoadTrail)("OffRoadTrail", OffRoadTrail);
    f("roadEmissionRate", roadEmissionRate)("offRoadEmissionRate", offRoadEmissionRate);
}

void TrailC::Start() {
    RoadEmission = RoadTrail ? &RoadTrail->emission : nullptr;
    OffRoadEmission = OffRoadTrail ? &OffRoadTrail->emission : nullptr;
}

void TrailC::RayCast() {
    const engine::SceneObject* from = LinePoint_0.Get();
    const engine::SceneObject* to = LinePoint_1.Get();
    // With an end point missing, the trails keep their last rates.
    if (!from || !to) return;
    const bool onRoad = engine::Physics::Linecast(from->transform.position(), to->transform.position(), layerMask);
    // The emission settings live inside the particle systems: write them only while those still exist.
    if (RoadTrail && RoadEmission) {
        // In both pairs y is the rate on the trail's own surface. With (0, 5) here and (0, 8) for
        // off-road, a hit gives 5 and 0, a miss 0 and 8.
        RoadEmission->rateOverDistance = static_cast<float>(onRoad ? roadEmissionRate.y : roadEmissionRate.x);
    }
    if (OffRoadTrail && OffRoadEmission) {
        OffRoadEmission->rateOverDistance =
            static_cast<float>(onRoad ? offRoadEmissionRate.x : offRoadEmissionRate.y);
    }
}
