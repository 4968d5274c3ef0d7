#pragma once
// Destroys its own object a while after it is enabled.

#include "engine/core/Fields.h"

class AutoDestroy : public engine::Component {
    ENGINE_COMPONENT(AutoDestroy)
public:
    float delayInSeconds = 1;  // scaled time after enabling

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
};
