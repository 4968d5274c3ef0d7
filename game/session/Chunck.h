#pragma once
// Marks one piece of the endless ground.

#include "engine/core/Component.h"

class Chunck : public engine::Component {
    ENGINE_COMPONENT(Chunck)
};
