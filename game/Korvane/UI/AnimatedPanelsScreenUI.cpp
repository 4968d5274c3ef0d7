/*
 * Adds a timed run of panel scale tweens to the fading screen. Show starts PanelRoutine beside the
 * base class's fade, and the routine handle lets a later Show or a hide cancel that run. Both
 * hides go through KillPanelTweens before handing over to the base class.
 */
#include "Korvane/UI/AnimatedPanelsScreenUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(AnimatedPanelsScreenUI)

void AnimatedPanelsScreenUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("panels", panels);
}

void AnimatedPanelsScreenUI::Show() {
    BaseCanvasGroupUI::Show();
    // A second Show starts the panels over: the first run's later panels must not pop in at its old times.
    if (panelRoutine_.running()) StopRoutine(panelRoutine_);
    panelRoutine_ = StartRoutine(PanelRoutine());
}

void AnimatedPanelsScreenUI::Hide() {
    KillPanelTweens();
    BaseCanvasGroupUI::Hide();
}

void AnimatedPanelsScreenUI::HideInstant() {
    KillPanelTweens();
    BaseCanvasGroupUI::HideInstant();
    for (UIElementAppearData& panel : panels) {
        if (panel.elementTransform) panel.elementTransform->transform().SetLocalScale(engine::Vector3(0));
    }
}

void AnimatedPanelsScreenUI::KillPanelTweens() {
    // The routine is stopped before the tweens are killed, so it cannot start a further panel
    // afterwards.
    if (panelRoutine_.running()) StopRoutine(panelRoutine_);
    for (UIElementAppearData& panel : panels) {
        if (panel.elementTransform) engine::KillTweens(panel.elementTransform->transform());
    }
}

engine::Routine AnimatedPanelsScreenUI::PanelRoutine() {
    // All panels go to zero before the first wait, so that later ones stay unseen until their
    // turn.
    for (UIElementAppearData& panel : panels) {
        if (!panel.elementTransform) continue;
        engine::KillTweens(panel.elementTransform->transform());
        panel.elementTransform->transform().SetLocalScale(engine::Vector3(0));
    }
    // Indices, not iterators: the list is the screen's and is re-read after every wait.
    for (size_t i = 0; i < panels.size(); ++i) {
        // Delays add up: 0.2, 0 and 0.3 start the panels at about 0.2, 0.2 and 0.5 s. A panel
        // without an element still spends its delay, as the check for it comes after the wait.
        if (panels[i].appearElementDelay > 0) co_await engine::WaitRealSeconds(panels[i].appearElementDelay);
        // The list may have shrunk during the wait, so the index is tested again before use.
        if (i >= panels.size()) co_return;
        const UIElementAppearData& panel = panels[i];
        if (!panel.elementTransform) continue;
        engine::TweenScale(panel.elementTransform->transform(), panel.endValue, panel.appearElementTime)
            .From(panel.startValue)
            .SetEase(panel.appearElementEase);
    }
}

}  // namespace Korvane::UI
