#include "Korvane/UI/BaseCanvasGroupUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(BaseCanvasGroupUI)

void BaseCanvasGroupUI::Describe(engine::Fields& f) {
    BaseUIBehaviour::Describe(f);
    f("fadeTime", fadeTime)("setUpdate", setUpdate);
}

void BaseCanvasGroupUI::OnValidate() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void BaseCanvasGroupUI::Init() {
    if (hideOnInit) HideInstant();
    if (canvasGroup) canvasGroup->alpha = 0;
}

engine::Tween BaseCanvasGroupUI::Fade(float from, float to) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return {};
    engine::Tween t = engine::WorldOf(*this).tweens().To(
        [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, fadeTime, group);
    t.From(from).SetUpdate(setUpdate).SetLink(this);
    return t;
}

void BaseCanvasGroupUI::Show() {
    // An abandoned fade-out must not complete: its completion would hide the content again.
    if (hideTween.IsActive()) hideTween.Kill(false);
    // Nor may a fade-in still under way keep writing the alpha (and announce a second OnShow).
    if (showTween.IsActive()) showTween.Kill(false);
    SetFocusOpen(true);
    if (content) content->SetActive(true);
    showTween = Fade(0, 1);
    showTween.OnComplete([this] { OnShowInvoke(); });
}

void BaseCanvasGroupUI::Hide() {
    // One alpha tween at a time: the fade-out replaces a fade-in or an earlier fade-out still under way.
    if (showTween.IsActive()) showTween.Kill(false);
    if (hideTween.IsActive()) hideTween.Kill(false);
    SetFocusOpen(false);
    hideTween = Fade(1, 0);
    hideTween.OnComplete([this] { BaseUIBehaviour::Hide(); });
}

}  // namespace Korvane::UI
