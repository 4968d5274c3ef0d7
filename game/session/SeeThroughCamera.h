#pragma once
// The run's camera keeps the car and what is about to hit it in sight: each frame every building (SeeThrough)
// whose box the line from the camera to the car passes through, or whose footprint comes within `clearRadius` of
// the car, fades to `fadedAlpha`; the others come back whole. Fades take `fadeTime` seconds of real time, so a
// pause neither freezes a half-faded roof nor hides the car behind one. Without this component in a level the
// buildings stay solid.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class SeeThrough;

class SeeThroughCamera : public engine::Component {
    ENGINE_COMPONENT(SeeThroughCamera)
public:
    engine::Ref<engine::SceneObject> target;  // the car
    float targetHeight = 1;                   // the point of the car the line aims at, above its origin
    float clearRadius = 6;                    // buildings this close to the car (ground plane) fade too
    float fadedAlpha = 0.25f;                 // how whole a faded building is drawn
    float fadeTime = 0.2f;                    // seconds of real time for a full fade

    void Describe(engine::Fields& f) override;

    // Buildings announce themselves on their first frame and leave when destroyed.
    void Add(SeeThrough& building);
    void Remove(SeeThrough& building);

    // Whether `building` should fade for a camera at `eye` and a car point `car`.
    bool Hides(const SeeThrough& building, engine::Vector3 eye, engine::Vector3 car) const;

protected:
    void LateUpdate() override;

private:
    std::vector<engine::Ref<SeeThrough>> buildings_;
};
