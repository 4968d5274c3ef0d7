/*
 * Moves the hand round a figure-eight, one short tween per point. Play activates the object, drops
 * an earlier trace and starts a new one. Trace works out the points once, then repeats them until
 * it is stopped or the object is no longer active.
 */
#include "Korvane/UI/Tutorial_DragToMove.h"

#include "Korvane/UI/BernoulliLemniscate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(Tutorial_DragToMove)

void Tutorial_DragToMove::Describe(engine::Fields& f) {
    f("hand", hand)("leftInfinityCenter", leftInfinityCenter)("rightInfinityCenter", rightInfinityCenter);
    f("moveTime", moveTime);
}

void Tutorial_DragToMove::Play() {
    // Comes first because the trace loops only while the object is active in the hierarchy.
    TutorialItem::Play();
    StopAllRoutines();
    StartRoutine(Trace());
}

void Tutorial_DragToMove::Stop() {
    StopAllRoutines();
    // Stopping the routine only prevents further legs; the leg under way is a separate tween and
    // needs its own kill.
    if (hand) engine::KillTweens(hand->transform());
    TutorialItem::Stop();
}

engine::Routine Tutorial_DragToMove::Trace() {
    if (!hand || !leftInfinityCenter || !rightInfinityCenter) co_return;
    // A stop leaves the hand somewhere on the loop; the loop keeps its first centre so that it never wanders.
    if (!centred) {
        centre = hand->transform().localPosition();
        centred = true;
    }
    const float d = glm::distance(leftInfinityCenter->transform().localPosition(),
                                     rightInfinityCenter->transform().localPosition()) / 2;
    const std::vector<engine::Vector2> points = BernoulliLemniscate::GeneratePoint(centre, d);
    if (points.empty()) co_return;
    // Each leg gets an equal share of the loop: a moveTime of 2 over 40 points gives 0.05 s. The
    // wait below uses the same length, so one leg ends as the next begins.
    const float step = moveTime / static_cast<float>(points.size());
    while (gameObject().activeInHierarchy()) {
        for (const engine::Vector2& p : points) {
            if (!hand) co_return;
            engine::TweenLocalPosition(hand->transform(), {p.x, p.y, 0}, step).SetEase(engine::Ease::Linear);
            co_await engine::WaitSeconds(step);
        }
        // Gives up one frame per loop, even when moveTime is 0 and the waits have no length.
        co_await engine::NextFrame();
    }
}

}  // namespace Korvane::UI
