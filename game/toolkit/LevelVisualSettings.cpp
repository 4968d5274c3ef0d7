/*
 * Passes one level's look to the engine's field visitor, each setting under a string equal to its
 * member's name; nothing is checked or converted.
 */
#include "toolkit/LevelVisualSettings.h"

void LevelVisualSettings::Describe(engine::Fields& f) {
    f("skyboxMaterial", skyboxMaterial)("shadowColor", shadowColor)("lightColor", lightColor);
    f("lightIntensity", lightIntensity)("enableFog", enableFog)("fogColor", fogColor)("fogMode", fogMode);
    f("fogDensity", fogDensity)("fogStartDistance", fogStartDistance)("fogEndDistance", fogEndDistance);
    f("waterMaterial", waterMaterial)("objectsMaterial", objectsMaterial);
}
