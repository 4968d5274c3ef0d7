/*
 * Follows the game root's level events: the start of a load turns the restart button off, and the
 * finished load turns it on and rewrites the label. The label text comes from the save record, not
 * from the number the event carries. Restarting is left to the game root.
 */
#include "Korvane/UI/LevelUI.h"

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "toolkit/Format.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(LevelUI)

void LevelUI::Describe(engine::Fields& f) {
    BaseUIBehaviour::Describe(f);
    f("levelText", levelText)("levelFormat", levelFormat)("restartButton", restartButton);
}

void LevelUI::Init() {
    BaseUIBehaviour::Init();
    if (restartButton) restartButton->onClick.Add(this, &LevelUI::OnRestartButtonClicked);
    if (GameC* game = GameC::Instance()) {
        game->OnLevelLoaded.Add(this, &LevelUI::OnLevelLoaded);
        game->OnLevelStartLoading.Add(this, &LevelUI::OnLevelStartLoading);
    }
}

void LevelUI::OnLevelStartLoading(int levelNumber) {
    (void)levelNumber;
    // Stays off until OnLevelLoaded, so this button cannot ask for another restart in the middle
    // of a load.
    if (restartButton) restartButton->interactable = false;
}

void LevelUI::OnLevelLoaded(int levelNumber) {
    if (restartButton) restartButton->interactable = true;
    SetLevel(levelNumber);
}

void LevelUI::SetLevel(int sceneNumber) {
    (void)sceneNumber;
    const SaveLoadData* data = SLS::Data();
    if (!data) return;
    // With the default format, a saved level of 12 reads "Level 12".
    Format::SetText(levelText.Get(), levelFormat, {data->Game.Level.Value()});
}

void LevelUI::OnRestartButtonClicked() {
    if (GameC* game = GameC::Instance()) game->RestartLevel();
    Taptic::Selection();
}

}  // namespace Korvane::UI
