#pragma once
// Spins its object about its local z axis for as long as it is enabled (loading wheels, shining rays).

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"

class UIRoation : public ImprovedBehaviour {
    ENGINE_COMPONENT(UIRoation)
public:
    float rotationSpeed = 0;  // degrees per second about the local z axis

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
