#include "Korvane/SceneFaders/FaderCloudAnimation.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderCloudAnimation)

void FaderCloudAnimation::Describe(engine::Fields& f) {
    BaseSceneFaderAnimation::Describe(f);
    f("minMaxMoveTime", minMaxMoveTime)("leftParts", leftParts)("rightParts", rightParts)("bgImage", bgImage);
    f("loadingText", loadingText);
}

void FaderCloudAnimation::Awake() {
    // Must run before any move, since the x read here becomes the covering position. Empty entries
    // are left out, and the lists are cleared first so a repeated call adds no duplicates.
    startLeftPartPos.clear();
    startRightPartPos.clear();
    for (const auto& cloud : leftParts) {
        if (cloud) startLeftPartPos.push_back({cloud, cloud->rectTransform().anchoredPosition.x});
    }
    for (const auto& cloud : rightParts) {
        if (cloud) startRightPartPos.push_back({cloud, cloud->rectTransform().anchoredPosition.x});
    }
}

void FaderCloudAnimation::Show(std::function<void()> callback) {
    // Ends an earlier move's wait, so the callback of an interrupted move is not called.
    StopAllRoutines();
    StartRoutine(Move(true, std::move(callback)));
}

void FaderCloudAnimation::Hide(std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(Move(false, std::move(callback)));
}

engine::Routine FaderCloudAnimation::Move(bool cover, std::function<void()> callback) {
    // A move started earlier is killed first: two tweens on one cloud would leave whichever ends last.
    const float alpha = cover ? 1.0f : 0.0f;
    if (bgImage) {
        engine::KillTweens(*bgImage);
        Timed(engine::TweenFade(*bgImage, alpha, minMaxMoveTime.y));
    }
    if (loadingText) {
        engine::KillTweens(*loadingText);
        Timed(engine::TweenFade(*loadingText, alpha, minMaxMoveTime.y));
    }
    for (const std::vector<CloudStartPos>* side : {&startLeftPartPos, &startRightPartPos}) {
        for (const CloudStartPos& part : *side) {
            if (!part.cloud) continue;
            const float duration = engine::Random::Range(minMaxMoveTime.x, minMaxMoveTime.y);
            engine::KillTweens(part.cloud->rectTransform());
            Timed(engine::TweenAnchoredPositionX(part.cloud->rectTransform(), cover ? part.startPosX : 0.0f, duration));
        }
    }
    co_await WaitFor(minMaxMoveTime.y);
    if (callback) callback();
}

void FaderCloudAnimation::Place(bool cover) {
    StopAllRoutines();
    const float alpha = cover ? 1.0f : 0.0f;
    if (bgImage) {
        engine::KillTweens(*bgImage);
        bgImage->SetAlpha(alpha);
    }
    if (loadingText) {
        engine::KillTweens(*loadingText);
        loadingText->alpha = alpha;
    }
    for (const std::vector<CloudStartPos>* side : {&startLeftPartPos, &startRightPartPos}) {
        for (const CloudStartPos& part : *side) {
            if (!part.cloud) continue;
            engine::RectTransform& rect = part.cloud->rectTransform();
            engine::KillTweens(rect);
            // Only x belongs to the animation; the present y is passed back unchanged.
            rect.SetAnchoredPosition({cover ? part.startPosX : 0.0f, rect.anchoredPosition.y});
        }
    }
}

void FaderCloudAnimation::ShowImmediately() {
    gameObject().SetActive(true);
    Place(true);
}

void FaderCloudAnimation::HideImmediately() { Place(false); }

}  // namespace Korvane::SceneFaders
