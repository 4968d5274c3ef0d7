#pragma once
// Spins its object about its own axes at a constant rate: wheels, fans, pickups on display.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AutoRotate : public Component {
    ENGINE_COMPONENT(AutoRotate)
public:
    // "rotationSpeed": degrees per second about the local x, y and z axes (default none); "unscaledTime": spin
    // while the game is paused (default false).
    void Describe(Fields& f) override;

    Vector3 rotationSpeed{0};  // degrees per second about the local axes
    bool unscaledTime = false; // true: unscaled time, so the spin goes on at time scale 0

    // Sets the spin rate (degrees per second about the local axes).
    void SetRotationSpeed(Vector3 degreesPerSecond) { rotationSpeed = degreesPerSecond; }

protected:
    void Update() override;
};

}  // namespace engine
