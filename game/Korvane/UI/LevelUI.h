#pragma once
// The HUD's level label with its restart button. The label counts the player's levels (the saved Level), not
// the level scenes, which repeat; the restart button is off while a level loads.

#include <string>

#include "Korvane/UI/BaseUIBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::UI {

class LevelUI : public BaseUIBehaviour {
    ENGINE_COMPONENT(LevelUI)
public:
    engine::Ref<engine::TextLabel> levelText;
    std::string levelFormat = "Level {0}";  // {0}: the saved level number
    engine::Ref<engine::Button> restartButton;

    void Describe(engine::Fields& f) override;

    // Shows the saved level number; `sceneNumber` is not used.
    void SetLevel(int sceneNumber);

protected:
    void Init() override;

private:
    void OnLevelStartLoading(int levelNumber);
    void OnLevelLoaded(int levelNumber);
    void OnRestartButtonClicked();
};

}  // namespace Korvane::UI
