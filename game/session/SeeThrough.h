#pragma once
// A building that turns see-through while it stands between the camera and the car, or next to the car: the car
// drives into towers and houses (they break and shrink as it hits them), and the horde walks through them, so a
// solid roof would hide the car and what is about to hit it. The level's camera (SeeThroughCamera) decides each
// frame which buildings fade; this component holds the building's box and renderers and fades them.
//
// The box is the object's own box collider (its footprint and height); the renderers are every mesh renderer
// below it. Each renderer gets its own material instance when the building starts, and again after the level's look
// has given it a new material (the roofs), so that no fade in play makes one; the instance is drawn transparent
// while the building is not whole, and opaque, as it was, once it is whole again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

class GameC;
class SeeThroughCamera;

class SeeThrough : public engine::Component {
    ENGINE_COMPONENT(SeeThrough)
public:
    void Describe(engine::Fields& f) override;

    // The building's world box (min, max) from its box collider now; false without one.
    bool WorldBox(engine::Vector3& min, engine::Vector3& max) const;
    // How whole it is drawn: 1 opaque, less see-through.
    float alpha() const { return alpha_; }
    // Moves the drawn alpha toward `target` by at most `step` and applies it to the renderers.
    void FadeToward(float target, float step);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Gives every renderer its own material instance where it has none (at the start, and after the level's look
    // replaced a renderer's material), keeping that material's alpha and mode as the building's whole look.
    void Prepare();
    void OnLevelLoaded(int sceneId);
    void Apply();

    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        const engine::Material* instance = nullptr;  // the renderer's own material as last prepared (compared only)
        float baseAlpha = 1;
        engine::MaterialRenderMode baseMode = engine::MaterialRenderMode::Opaque;
    };
    std::vector<Part> parts_;
    engine::Ref<SeeThroughCamera> camera_;
    engine::Ref<GameC> game_;
    float alpha_ = 1;
};
