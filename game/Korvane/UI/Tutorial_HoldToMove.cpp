/*
 * Repeats a press, a sway and a release of the hand. Play sets up a repeating call that starts one
 * Cycle per period, and Cycle awaits its five lerps in turn.
 */
#include "Korvane/UI/Tutorial_HoldToMove.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/CoroutineTemplate.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(Tutorial_HoldToMove)

void Tutorial_HoldToMove::Describe(engine::Fields& f) {
    f("hand", hand)("moveTime", moveTime)("pressTime", pressTime)("interval", interval);
}

void Tutorial_HoldToMove::Play() {
    TutorialItem::Play();
    StopAllRoutines();
    // Must cover all the steps of Cycle, or two cycles would move the hand at once. With moveTime
    // 1, pressTime 0.25 and interval 0.5, the motion takes 2.5 s of a 3 s period.
    const float period = 2 * moveTime + 2 * pressTime + interval;
    CoroutineTemplate::RepeatCoroutine(this, period, [this](int) { StartRoutine(Cycle()); });
}

engine::Routine Tutorial_HoldToMove::Cycle() {
    if (!hand) co_return;
    const CoroutineTemplate::Settings eased(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve());
    engine::Ref<engine::RectTransform> h = hand;
    auto pivotX = [h](float x) {
        if (h) h->SetPivot({x, 0.5f});
    };
    auto scale = [h](float s) {
        if (h) h->transform().SetLocalScale(engine::Vector3(s));
    };
    // Read from the hand instead of assumed to be 1, so a cycle that finds it still shrunk
    // continues without a jump.
    const float start = hand->transform().localScale().x;
    co_await CoroutineTemplate::Lerp<float>(pressTime, start, 0.8f, scale);
    // The sway shifts the pivot from the middle to one edge, across to the other and back. The
    // crossing covers twice the distance of the outer steps and so gets twice their time.
    co_await CoroutineTemplate::Lerp<float>(moveTime / 2, 0.5f, 0, pivotX, nullptr, eased);
    co_await CoroutineTemplate::Lerp<float>(moveTime, 0, 1, pivotX, nullptr, eased);
    co_await CoroutineTemplate::Lerp<float>(moveTime / 2, 1, 0.5f, pivotX, nullptr, eased);
    co_await CoroutineTemplate::Lerp<float>(pressTime, 0.8f, 1, scale);
}

}  // namespace Korvane::UI
