/*
 * Adds a restart button to the end screen and keeps it interactable only between Show and Hide. A
 * click hides the screen, asks the game root to restart the level and gives a haptic tick.
 */
#include "Korvane/UI/LoseUI.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(LoseUI)

void LoseUI::Describe(engine::Fields& f) {
    BaseEndScreenUI::Describe(f);
    f("restartButton", restartButton);
}

void LoseUI::Init() {
    BaseCanvasGroupUI::Init();
    if (restartButton) restartButton->onClick.Add(this, &LoseUI::OnRestartButtonClicked);
}

void LoseUI::Show() {
    AnimatedPanelsScreenUI::Show();
    if (restartButton) restartButton->interactable = true;
}

void LoseUI::Hide() {
    AnimatedPanelsScreenUI::Hide();
    if (restartButton) restartButton->interactable = false;
}

void LoseUI::OnRestartButtonClicked() {
    // Goes first, so the button is already off when the restart begins and cannot be clicked again
    // during the fade.
    Hide();
    if (GameC* game = GameC::Instance()) game->RestartLevel();
    Taptic::Selection();
}

}  // namespace Korvane::UI
