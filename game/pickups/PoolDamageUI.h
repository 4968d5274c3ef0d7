#pragma once
// A pooled damage number: shown over a hit, it fades out and returns itself to its pool.
//
// The object itself stands in the world at the hit (plus the offset). Its label sits on a screen canvas of its
// own below it (a constant-pixel canvas, so the world placement above it adds no scale), and is kept at the
// screen point of the object every frame, since the interface canvas draws over the world rather than in it.

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "toolkit/PoolObject.h"

class PoolDamageUI : public PoolObject {
    ENGINE_COMPONENT(PoolDamageUI)
public:
    engine::Ref<engine::TextLabel> text;         // the number
    engine::Color startColor{1, 1, 1, 1};        // colour when shown
    engine::Color clearColor{1, 1, 1, 0};        // colour it fades to
    float duration = 0.25f;                      // fade time, seconds
    engine::Curve curve;                         // easing of the fade
    engine::Vector3 spawnOffset{0, 2, 0};        // added to the hit position

    void Describe(engine::Fields& f) override;

    // Moves the taken number by spawnOffset (world space).
    void OnObjectReuse() override;
    // Shows `damage` in the default number form and fades it out; the number then returns to its pool.
    void Play(float damage);

protected:
    void LateUpdate() override;

private:
    engine::Tween fadeTween;
};
