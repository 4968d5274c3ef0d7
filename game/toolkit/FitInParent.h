#pragma once
// Keeps a panel laid out for the portrait reference canvas whole on any window: each frame its uniform scale is
// set so that its size fits inside its parent's rectangle (never above 1), as of the last layout. A landscape
// window, whose canvas is far less tall than 1920, shows the whole panel smaller instead of cutting it off.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class FitInParent : public engine::Component {
    ENGINE_COMPONENT(FitInParent)
public:
    float margin = 0;  // canvas units kept free on every side of the parent

    void Describe(engine::Fields& f) override { f("margin", margin).Range(0, 10000); }

    // The scale that fits `size` inside `room` less the margins (1 when it fits already).
    static float ScaleFor(float width, float height, float roomWidth, float roomHeight, float margin);

protected:
    void LateUpdate() override;
};
