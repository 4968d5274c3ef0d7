#include "session/LevelC.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(LevelC)

void LevelC::Describe(engine::Fields& f) {
    f("emissionDefoultColor", emissionDefoultColor)("emissionDamageColor", emissionDamageColor);
    f("emissionIceColor", emissionIceColor)("emissionDuration", emissionDuration);
}

void LevelC::Awake() { MonoSingleton::Awake(); }
