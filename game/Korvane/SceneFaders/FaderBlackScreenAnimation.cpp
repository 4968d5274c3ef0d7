#include "Korvane/SceneFaders/FaderBlackScreenAnimation.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderBlackScreenAnimation)

namespace {
engine::Tween FadeImage(engine::World& world, engine::Image* image, float to, float duration) {
    return world.tweens().To([image] { return image->color.w; }, [image](float a) { image->color.w = a; }, to,
                             duration, image);
}
engine::Tween FadeGroup(engine::World& world, engine::CanvasGroup* group, float to, float duration) {
    return world.tweens().To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
                             duration, group);
}
}  // namespace

void FaderBlackScreenAnimation::Describe(engine::Fields& f) {
    BaseSceneFaderAnimation::Describe(f);
    f("fadeTime", fadeTime)("fadeEase", fadeEase)("fadeImage", fadeImage)("loadingTextCanvas", loadingTextCanvas);
    f("loadingText", loadingText)("loadingTextStr", loadingTextStr)("dotsSpeed", dotsSpeed);
}

std::string FaderBlackScreenAnimation::CaptionAt(float t) const {
    // The remainder runs from 0 up to but not including 4, so the caption cycles through 0 to 3
    // dots. At t = 2.5 and dotsSpeed = 2, 5 mod 4 is 1: one dot. fmod keeps the sign of its input,
    // so a negative product could floor below zero; the max below turns that into no dots.
    const int dots = static_cast<int>(std::floor(std::fmod(t * dotsSpeed, 4.0f)));
    return loadingTextStr + std::string(static_cast<size_t>(std::max(0, dots)), '.');
}

void FaderBlackScreenAnimation::RefreshCaption() {
    if (loadingText) loadingText->SetText(CaptionAt(Now()));
}

void FaderBlackScreenAnimation::KillFades() {
    if (imageTween.IsActive()) imageTween.Kill();
    if (captionTween.IsActive()) captionTween.Kill();
    // Emptying the handles keeps a later call from acting on a fade that has already been ended.
    imageTween = {};
    captionTween = {};
}

void FaderBlackScreenAnimation::Show(std::function<void()> callback) {
    KillFades();
    if (loadingTextCanvas) loadingTextCanvas->alpha = 1;
    if (!fadeImage) {
        if (callback) callback();
        return;
    }
    imageTween = FadeImage(engine::WorldOf(*this), fadeImage.Get(), 1, fadeTime)
        .SetEase(fadeEase)
        .SetUpdate(unscaledTime)
        .SetLink(this)
        .OnUpdate([this] { RefreshCaption(); })
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void FaderBlackScreenAnimation::Hide(std::function<void()> callback) {
    KillFades();
    if (loadingTextCanvas) captionTween = FadeGroup(engine::WorldOf(*this), loadingTextCanvas.Get(), 0, fadeTime).SetUpdate(unscaledTime).SetLink(this);
    if (!fadeImage) {
        if (callback) callback();
        return;
    }
    imageTween = FadeImage(engine::WorldOf(*this), fadeImage.Get(), 0, fadeTime).SetEase(fadeEase).SetUpdate(unscaledTime).SetLink(this).OnComplete(
        [callback = std::move(callback)] {
            if (callback) callback();
        });
}

void FaderBlackScreenAnimation::ShowImmediately() {
    // Without this, a fade still running would overwrite the alpha set below on its next update.
    KillFades();
    gameObject().SetActive(true);
    if (fadeImage) fadeImage->color.w = 1;
    if (loadingTextCanvas) loadingTextCanvas->alpha = 1;
}

void FaderBlackScreenAnimation::HideImmediately() {
    KillFades();
    if (fadeImage) fadeImage->color.w = 0;
    if (loadingTextCanvas) loadingTextCanvas->alpha = 0;
}

}  // namespace Korvane::SceneFaders
