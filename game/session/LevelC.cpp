#include "session/LevelC.h"

#include "engine/core/ComponentRegistry.h"
#include "session/EnemysC.h"
#include "session/SesionTimeC.h"

ENGINE_REGISTER_COMPONENT(LevelC)

void LevelC::Describe(engine::Fields& f) {
    f("enemysC", enemysC)("sessionTimeC", sessionTimeC);
    f("emissionDefoultColor", emissionDefoultColor)("emissionDamageColor", emissionDamageColor);
    f("emissionIceColor", emissionIceColor)("emissionDuration", emissionDuration);
}

void LevelC::Awake() {
    MonoSingleton::Awake();
    if (!enemysC) enemysC = GetComponentInChildren<EnemysC>(true);
    if (!sessionTimeC) sessionTimeC = GetComponentInChildren<SesionTimeC>(true);
}
