#pragma once
// The win screen: its continue button moves on to the next level; its effects play when it shows.

#include <vector>

#include "Korvane/UI/BaseEndScreenUI.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"

namespace Korvane::UI {

class WinUI : public BaseEndScreenUI {
    ENGINE_COMPONENT(WinUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.WinUI";
    engine::Ref<engine::Button> continueButton;
    std::vector<engine::Ref<engine::ParticleSystem>> effects;  // played on every Show

    void Describe(engine::Fields& f) override;

    // Fades and pops in, makes the continue button interactable and plays the effects.
    void Show() override;
    // Stops the panels, fades out and makes the continue button not interactable.
    void Hide() override;

protected:
    // Attaches the continue button.
    void Init() override;
    // Hides, loads the next level, selection haptic.
    virtual void OnContinueButtonClicked();
};

}  // namespace Korvane::UI
