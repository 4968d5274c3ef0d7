#pragma once
// Colour tweens of materials, on the tweening library: the hit flashes of the game ("_Emission" to the damage
// colour and back) and any other named colour. The material is the tween's target, so KillTweens(material)
// reaches them and they die with the material (a renderer's own instance dies with its renderer).
//
//     Tween flash = TweenColor(world(), *renderer->material(), "_Emission", level.damageColor, 0.25f);
//
// `world` is the world whose tweens run it (that of the renderer that shows the material).

#include <string_view>

#include "engine/core/WorldBase.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Tweens a colour property of `material` to `end` over `duration` seconds.
inline Tween TweenColor(WorldBase& world, Material& material, ColorProperty property, Color end,
                        float duration) {
    Material* m = &material;
    return world.GetSystem<TweenManager>().To([m, property] { return m->GetColor(property); },
                             [m, property](Color c) { m->SetColor(property, c); }, end, duration, m);
}

// The same by property name ("_Color", "_Emission", ...); an unknown name logs a warning and gives a dead tween.
Tween TweenColor(WorldBase& world, Material& material, std::string_view property, Color end, float duration);

// The base colour ("_Color").
inline Tween TweenColor(WorldBase& world, Material& material, Color end, float duration) {
    return TweenColor(world, material, ColorProperty::Base, end, duration);
}

// The emission colour ("_Emission").
inline Tween TweenEmission(WorldBase& world, Material& material, Color end, float duration) {
    return TweenColor(world, material, ColorProperty::Emission, end, duration);
}

// Only the alpha of the base colour, leaving its hue alone.
inline Tween TweenFade(WorldBase& world, Material& material, float endAlpha, float duration) {
    Material* m = &material;
    return world.GetSystem<TweenManager>().To([m] { return m->color.w; }, [m](float a) { m->color.w = a; },
                                              endAlpha, duration, m);
}

}  // namespace engine
