/*
 * Connects the game root's level events to a cover animation and to the canvas group that blocks
 * touches. A fade request leads to Show, whose callback starts the level load; the loaded event
 * leads to Hide. Awake has to find the animation and the group before Start raises the cover,
 * because the four show and hide methods do nothing until Ready holds.
 */
#include "Korvane/SceneFaders/SceneFaderContoller.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(SceneFaderContoller)

void SceneFaderContoller::Describe(engine::Fields& f) {
    f("iosFader", iosFader)("androidFader", androidFader);
    f.Operation("Show", &SceneFaderContoller::Show);
    f.Operation("Hide", &SceneFaderContoller::Hide);
}

void SceneFaderContoller::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (androidFader) {
        auto* animation = androidFader->gameObject().GetComponent<BaseSceneFaderAnimation>();
        // The same object is held twice: `fader` is a plain pointer and cannot tell when the
        // animation is destroyed, so Ready also tests this reference.
        fadeAnimation = animation;
        fader = animation;
    }
}

void SceneFaderContoller::Start() {
    ShowImmediately();
    if (GameC* game = GameC::Instance()) {
        game->OnShowFadeUI.Add(this, &SceneFaderContoller::GameC_OnLevelStartLoading);
        game->OnLevelLoaded.Add(this, &SceneFaderContoller::GameC_OnLevelLoaded);
    }
}

void SceneFaderContoller::Show() {
    if (!Ready()) return;
    fader->Show([] {
        if (GameC* game = GameC::Instance()) game->InvokeOnStartLevelLoading();
    });
    // Touches are blocked as soon as covering begins, while Hide frees them only in its callback,
    // so a half-drawn cover blocks too.
    canvasGroup->blocksRaycasts = true;
}

void SceneFaderContoller::Hide() {
    if (!Ready()) return;
    // The callback captures a reference to the group instead of `this`, so it does not depend on
    // the controller still existing when the animation ends.
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    fader->Hide([group] {
        if (group) group->blocksRaycasts = false;
    });
}

void SceneFaderContoller::ShowImmediately() {
    if (!Ready()) return;
    fader->ShowImmediately();
    canvasGroup->blocksRaycasts = true;
}

void SceneFaderContoller::HideImmediately() {
    if (!Ready()) return;
    fader->HideImmediately();
    canvasGroup->blocksRaycasts = false;
}

void SceneFaderContoller::GameC_OnLevelStartLoading() { Show(); }

void SceneFaderContoller::GameC_OnLevelLoaded(int levelNumber) {
    (void)levelNumber;
    Hide();
}

}  // namespace Korvane::SceneFaders
