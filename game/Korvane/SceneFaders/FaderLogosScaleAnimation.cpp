#include "Korvane/SceneFaders/FaderLogosScaleAnimation.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderLogosScaleAnimation)

void FaderLogosScaleAnimation::Describe(engine::Fields& f) {
    BaseSceneFaderAnimation::Describe(f);
    f("items", items)("itemAppearTime", itemAppearTime)("itemHideTime", itemHideTime);
    f("itemAnimationDelay", itemAnimationDelay)("itemAnimationEase", itemAnimationEase);
}

void FaderLogosScaleAnimation::Show(std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(ScaleItems(1, itemAppearTime, std::move(callback)));
}

void FaderLogosScaleAnimation::Hide(std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(ScaleItems(0, itemHideTime, std::move(callback)));
}

engine::Routine FaderLogosScaleAnimation::ScaleItems(float scale, float time, std::function<void()> callback) {
    for (size_t i = 0; i < items.size(); ++i) {
        co_await WaitFor(itemAnimationDelay);
        engine::RectTransform* item = items[i].Get();
        if (!item) continue;
        engine::KillTweens(item->transform());
        Timed(engine::TweenScale(item->transform(), scale, time).SetEase(itemAnimationEase));
    }
    co_await WaitFor(time);
    if (callback) callback();
}

void FaderLogosScaleAnimation::SetAll(float scale) {
    // Fisher-Yates: the next covers and uncovers follow this new order.
    for (size_t i = items.size(); i > 1; --i) {
        // Needs an exclusive upper bound: for i = 5, j has to lie in 0 to 4 to be a valid index.
        // It may equal i - 1, which leaves that picture in place.
        const int j = engine::Random::Range(0, static_cast<int>(i));
        std::swap(items[i - 1], items[static_cast<size_t>(j)]);
    }
    for (const auto& item : items) {
        if (!item) continue;
        // A tween left running would pull the scale away from the value set next.
        engine::KillTweens(item->transform());
        item->transform().SetLocalScale(engine::Vector3(scale));
    }
}

void FaderLogosScaleAnimation::ShowImmediately() {
    gameObject().SetActive(true);
    SetAll(1);
}

void FaderLogosScaleAnimation::HideImmediately() { SetAll(0); }

}  // namespace Korvane::SceneFaders
