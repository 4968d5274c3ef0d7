/*
 * Resolves a colour property's name to its ColorProperty and passes it to the typed overload; for
 * an unknown name no tween is started.
 */
#include "engine/render/MaterialTweens.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Tween TweenColor(WorldBase& world, Material& material, std::string_view property, Color end, float duration) {
    ColorProperty p;
    if (!Material::FindColorProperty(property, p)) {
        Log::Warning("Render: cannot tween '" + std::string(property) + "': materials have no such colour");
        return {};
    }
    return TweenColor(world, material, p, end, duration);
}

}  // namespace engine
