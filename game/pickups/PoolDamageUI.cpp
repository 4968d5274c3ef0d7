/*
 * Shows a number, fades its label and gives the object back when the fade completes, while
 * LateUpdate keeps projecting the world position onto the screen.
 */
#include "pickups/PoolDamageUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTweens.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(PoolDamageUI)

void PoolDamageUI::Describe(engine::Fields& f) {
    PoolObject::Describe(f);
    f("text", text)("startColor", startColor)("clearColor", clearColor)("duration", duration)("curve", curve);
    f("spawnOffset", spawnOffset);
}

void PoolDamageUI::OnObjectReuse() {
    PoolObject::OnObjectReuse();
    // Adds to the current position, so it must run once per reuse: (1, 0, 3) becomes (1, 2, 3)
    // with the default offset.
    transform().SetPosition(transform().position() + spawnOffset);
}

void PoolDamageUI::Play(float damage) {
    engine::TextLabel* label = text.Get();
    if (!label) {
        // With no label there is no fade whose completion could return the object, so it goes back
        // at once.
        Destroy();
        return;
    }
    Format::SetNumber(label, damage);
    label->color = startColor;
    // A fade left running would call Destroy at its own end and cut the new number short.
    if (fadeTween.IsActive()) fadeTween.Kill();
    fadeTween = engine::TweenColor(*label, clearColor, duration);
    if (!curve.empty()) fadeTween.SetEase(curve);
    fadeTween.SetLink(this).OnComplete([this] { Destroy(); });
    // Places the label now, so it does not wait at its previous screen point for the next pass.
    LateUpdate();
}

void PoolDamageUI::LateUpdate() {
    engine::TextLabel* label = text.Get();
    engine::Camera* cam = engine::Camera::main();
    if (!label || !cam) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(transform().position());
    // Behind the camera the projection mirrors: the number stays where it was last shown.
    if (screen.z <= 0) return;
    label->transform().SetPositionAndRotation(engine::Vector3(screen.x, screen.y, 0), engine::Quaternion(1, 0, 0, 0));
}
