/*
 * Loops a hand hint by driving the hand image's pivot and alpha together. Play restarts the loop,
 * and each turn starts one Cycle, which awaits two tweens of half of moveTime, one after the
 * other.
 */
#include "Korvane/UI/Tutorial_Swipe.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/CoroutineTemplate.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(Tutorial_Swipe)

void Tutorial_Swipe::Describe(engine::Fields& f) { f("hand", hand)("moveTime", moveTime); }

void Tutorial_Swipe::Play() {
    TutorialItem::Play();
    StopAllRoutines();
    CoroutineTemplate::RepeatCoroutine(this, moveTime, [this](int) { StartRoutine(Cycle()); });
}

engine::Routine Tutorial_Swipe::Cycle() {
    if (!hand) co_return;
    const CoroutineTemplate::Settings eased(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve());
    engine::Ref<engine::Image> h = hand;
    auto toOneSide = [h](float p) {
        if (!h) return;
        h->rectTransform().SetPivot({0.5f * p, 0.5f});
        h->SetAlpha(p);
    };
    auto toTheOther = [h](float p) {
        if (!h) return;
        h->rectTransform().SetPivot({0.5f * p + 0.5f, 0.5f});
        h->SetAlpha(1 - p);
    };
    // p falls from 1 to 0 here, so the pivot's x goes from 0.5 to 0 as alpha goes from 1 to 0; the
    // second half takes x from 0.5 to 1 with the same fade.
    co_await CoroutineTemplate::Lerp<float>(moveTime / 2, 1, 0, toOneSide, nullptr, eased);
    co_await CoroutineTemplate::Lerp<float>(moveTime / 2, 0, 1, toTheOther, nullptr, eased);
}

}  // namespace Korvane::UI
