#pragma once
// Makes its object pulse for ever, also while the game is paused.

#include "engine/core/Component.h"

class ScaleShake : public engine::Component {
    ENGINE_COMPONENT(ScaleShake)

protected:
    void Start() override;
};
