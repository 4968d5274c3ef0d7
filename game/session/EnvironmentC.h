#pragma once
// Marks the root of a level's surroundings (ground, city, scenery); the level composition root holds it.

#include "engine/core/Component.h"

class EnvironmentC : public engine::Component {
    ENGINE_COMPONENT(EnvironmentC)
};
