#include "Korvane/SceneFaders/FaderCircleAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderCircleAnimation)

void FaderCircleAnimation::AnimationData::Describe(engine::Fields& f) {
    f("image", image)("showScaleSize", showScaleSize)("hideScaleSize", hideScaleSize);
    f("showScaleDuration", showScaleDuration)("hideScaleDuration", hideScaleDuration);
    f("showFadeDuration", showFadeDuration)("hideFadeDuration", hideFadeDuration)("showFadeOut", showFadeOut);
    f("scaleEase", scaleEase)("fadeEase", fadeEase);
}

void FaderCircleAnimation::Describe(engine::Fields& f) {
    BaseSceneFaderAnimation::Describe(f);
    f("animationItems", animationItems)("logo", logo);
}

void FaderCircleAnimation::Show(std::function<void()> callback) {
    StopAllRoutines();
    if (animationSequence.IsActive()) animationSequence.Kill();
    animationSequence = engine::WorldOf(*this).tweens().CreateSequence();
    for (const AnimationData& item : animationItems) {
        if (!item.image) continue;
        animationSequence.Insert(0, engine::TweenScale(item.image->transform(), item.showScaleSize,
                                                       item.showScaleDuration)
                                        .SetEase(item.scaleEase));
        if (item.showFadeOut) {
            animationSequence.Insert(0, engine::TweenFade(*item.image, 1, item.showFadeDuration / 2)
                                            .SetEase(item.fadeEase)
                                            .SetLoops(2, engine::LoopType::Yoyo));
        } else {
            animationSequence.Insert(
                0, engine::TweenFade(*item.image, 1, item.showFadeDuration).SetEase(item.fadeEase));
        }
    }
    // An empty callback is allowed here too, as in every other cover.
    animationSequence.SetUpdate(unscaledTime).SetLink(this).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void FaderCircleAnimation::Hide(std::function<void()> callback) {
    StopAllRoutines();
    if (animationSequence.IsActive()) animationSequence.Kill();
    animationSequence = engine::WorldOf(*this).tweens().CreateSequence();
    for (const AnimationData& item : animationItems) {
        if (!item.image) continue;
        item.image->transform().SetLocalScale(engine::Vector3(item.showScaleSize));
        animationSequence.Insert(0, engine::TweenScale(item.image->transform(), item.hideScaleSize,
                                                       item.hideScaleDuration)
                                        .SetEase(item.scaleEase));
        animationSequence.Insert(
            0, engine::TweenFade(*item.image, 0, item.hideFadeDuration).SetEase(item.fadeEase));
    }
    animationSequence.SetUpdate(unscaledTime).SetLink(this).OnComplete([this, callback = std::move(callback)] {
        if (callback) callback();
        for (const AnimationData& item : animationItems) {
            if (!item.image) continue;
            item.image->transform().SetLocalScale(engine::Vector3(0));
            item.image->SetAlpha(0);
        }
    });
}

void FaderCircleAnimation::ShowImmediately() {
    // The object is activated here, whereas Show leaves its active state alone.
    gameObject().SetActive(true);
    for (const AnimationData& item : animationItems) {
        if (!item.image) continue;
        item.image->transform().SetLocalScale(engine::Vector3(item.showScaleSize));
        item.image->SetAlpha(1);
    }
    if (logo) logo->transform().SetLocalScale(engine::Vector3(0));
}

void FaderCircleAnimation::HideImmediately() {
    gameObject().SetActive(false);
    for (const AnimationData& item : animationItems) {
        if (!item.image) continue;
        // Set even though the object is now inactive, so that the next cover grows from nothing.
        item.image->transform().SetLocalScale(engine::Vector3(0));
        item.image->SetAlpha(0);
    }
}

}  // namespace Korvane::SceneFaders
