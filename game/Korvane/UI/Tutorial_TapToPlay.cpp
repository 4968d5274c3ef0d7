/*
 * Repeats a tap hint made of two overlapping tweens, one on the hand's scale and one on the
 * circle's alpha. Play clears earlier routines and starts the loop; each turn calls Tap, which
 * starts both tweens without waiting for them.
 */
#include "Korvane/UI/Tutorial_TapToPlay.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/CoroutineTemplate.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(Tutorial_TapToPlay)

void Tutorial_TapToPlay::Describe(engine::Fields& f) {
    f("hand", hand)("circle", circle)("moveTime", moveTime)("interval", interval);
}

void Tutorial_TapToPlay::Play() {
    TutorialItem::Play();
    StopAllRoutines();
    // The circle has to start transparent, since its first fade-in begins only after a delay.
    if (circle) circle->color = {1, 1, 1, 0};
    CoroutineTemplate::RepeatCoroutine(this, 2 * moveTime + interval, [this](int) { Tap(); });
}

void Tutorial_TapToPlay::Tap() {
    // Both start together; each runs forward and back over the same time (ping-pong).
    if (hand) {
        engine::Ref<engine::RectTransform> h = hand;
        const float from = hand->transform().localScale().x;
        CoroutineTemplate::LerpCoroutine<float>(
            this, moveTime, from, 0.9f,
            [h](float s) {
                if (h) h->transform().SetLocalScale(engine::Vector3(s));
            },
            nullptr, CoroutineTemplate::Settings(false, 0, true, false, 0, CoroutineTemplate::EaseInOutCurve()));
    }
    if (circle) {
        engine::Ref<engine::Image> c = circle;
        // Delay and fade-in add up to moveTime: with moveTime 1 the circle starts to show at 0.65
        // s, is opaque at 1 s when the hand reaches 0.9, and is gone by 1.35 s.
        CoroutineTemplate::LerpCoroutine<float>(
            this, 0.35f * moveTime, 0, 1,
            [c](float a) {
                if (c) c->SetAlpha(a);
            },
            nullptr,
            CoroutineTemplate::Settings(false, 0.65f * moveTime, true, false, 0, CoroutineTemplate::EaseInOutCurve()));
    }
}

}  // namespace Korvane::UI
