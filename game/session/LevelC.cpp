#include "session/LevelC.h"

#include <algorithm>

#include "app/PlayerSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "pickups/CollectrorC.h"
#include "pickups/ItemC.h"
#include "session/CameraC.h"
#include "session/EnemysC.h"
#include "session/EnvironmentC.h"
#include "session/ExpirienceC.h"
#include "session/PlayerC.h"
#include "session/SesionTimeC.h"
#include "weapons/WeaponC.h"

ENGINE_REGISTER_COMPONENT(LevelC)

void LevelC::Describe(engine::Fields& f) {
    f("itemC", itemC)("enemysC", enemysC)("playerC", playerC)("cameraC", cameraC)("weaponC", weaponC);
    f("expirienceC", expirienceC)("environmentC", environmentC)("collectrorC", collectrorC);
    f("sessionTimeC", sessionTimeC);
    f("emissionDefoultColor", emissionDefoultColor)("emissionDamageColor", emissionDamageColor);
    f("emissionIceColor", emissionIceColor)("emissionDuration", emissionDuration);
    f("reducedMotionFlash", reducedMotionFlash);
}

void LevelC::Awake() {
    MonoSingleton::Awake();
    // Each search runs only for an empty reference, so a controller placed outside this object's
    // children must be assigned in the data. Code that uses these references tests them for null
    // first, as PlayerCharacter does with enemysC.
    if (!itemC) itemC = GetComponentInChildren<ItemC>();
    if (!enemysC) enemysC = GetComponentInChildren<EnemysC>(true);
    if (!playerC) playerC = GetComponentInChildren<PlayerC>();
    if (!cameraC) cameraC = GetComponentInChildren<CameraC>();
    if (!weaponC) weaponC = GetComponentInChildren<WeaponC>();
    if (!expirienceC) expirienceC = GetComponentInChildren<ExpirienceC>();
    if (!environmentC) environmentC = GetComponentInChildren<EnvironmentC>();
    if (!collectrorC) collectrorC = GetComponentInChildren<CollectrorC>();
    if (!sessionTimeC) sessionTimeC = GetComponentInChildren<SesionTimeC>(true);
}

engine::Color LevelC::GetHitFlashColor() const {
    if (!PlayerSettings::ReducedMotion()) return emissionDamageColor;
    return glm::mix(emissionDefoultColor, emissionDamageColor, std::clamp(reducedMotionFlash, 0.0f, 1.0f));
}
