#pragma once
// A canvas-group screen whose panels pop in one after another when it is shown: each panel waits its delay in
// real time after the previous one began, then scales from its start to its end value (the scale tweens run on
// game time). Hiding stops the panels; an instant hide leaves them at scale zero.

#include <vector>

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/core/Routine.h"
#include "toolkit/UIElementAppearData.h"

namespace Korvane::UI {

class AnimatedPanelsScreenUI : public BaseCanvasGroupUI {
    ENGINE_COMPONENT(AnimatedPanelsScreenUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.AnimatedPanelsScreenUI";
    std::vector<UIElementAppearData> panels;  // in order of appearance

    AnimatedPanelsScreenUI() { fadeTime = 0.5f; }
    void Describe(engine::Fields& f) override;

    // Fades in, then pops the panels in.
    void Show() override;
    // Stops the panels, then fades out.
    void Hide() override;
    // Stops the panels, hides at once (content off, OnHide), then sets every panel's scale to zero.
    void HideInstant() override;

protected:
    // Stops the panels' scale tweens (and the routine that starts them) without completing them.
    void KillPanelTweens();

private:
    engine::Routine PanelRoutine();
    engine::RoutineHandle panelRoutine_;
};

}  // namespace Korvane::UI
