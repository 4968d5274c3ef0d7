/*
 * Runs the win screen's button and particle effects on top of the base screens' own showing and
 * hiding. Init hooks the click once, and Show and Hide switch the button on and off around it.
 */
#include "Korvane/UI/WinUI.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(WinUI)

void WinUI::Describe(engine::Fields& f) {
    BaseEndScreenUI::Describe(f);
    f("continueButton", continueButton)("effects", effects);
}

void WinUI::Init() {
    BaseCanvasGroupUI::Init();
    if (continueButton) continueButton->onClick.Add(this, &WinUI::OnContinueButtonClicked);
}

void WinUI::Show() {
    AnimatedPanelsScreenUI::Show();
    if (continueButton) continueButton->interactable = true;
    for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
        if (effect) effect->Play();
    }
}

void WinUI::Hide() {
    AnimatedPanelsScreenUI::Hide();
    if (continueButton) continueButton->interactable = false;
}

// Hiding comes first, so the button is already off when the next level is requested. Without a
// GameC the screen still hides and the haptic still plays.
void WinUI::OnContinueButtonClicked() {
    Hide();
    if (GameC* game = GameC::Instance()) game->NextLevel();
    Taptic::Selection();
}

}  // namespace Korvane::UI
